// Free-format (list-directed) reading of the engine's input files.
//
// Values are separated by blanks, TABs or commas.  Every read starts on a new
// line, may continue over as many lines as it needs, and what is left on the
// last line it used is skipped.  A text read takes one whole line.  Lines may
// end in LF, CR LF or CR.
//
// Problems are reported as InputError, naming the file, the line, the record
// and the item; the engine turns them into one report line and an orderly end.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torvex::io {

class InputError : public std::runtime_error {
public:
    InputError(std::string message, std::string file, int line, bool endOfFile = false)
        : std::runtime_error(std::move(message)), file_(std::move(file)), line_(line), endOfFile_(endOfFile) {}
    const std::string& file() const { return file_; }
    // The line the offending value is on; for an early end, the last line.
    int line() const { return line_; }
    bool endOfFile() const { return endOfFile_; }

private:
    std::string file_;
    int line_;
    bool endOfFile_;
};

// Where a value of a read statement came from, for messages.
struct ValueLocation {
    std::string item;  // the item's name
    int number = 0;    // 1-based position within its read statement
    int line = 0;      // 1-based line of the file
};

// One read statement's values, in order.
struct StatementLocation {
    std::string file;    // file name without its folder
    std::string record;  // record name
    std::vector<ValueLocation> items;

    // "DATA FILE wall.tx5d, LINE 5, RECORD NCONC, ITEM 1 (NCONC)" for the
    // named item, or the last one read when `item` is empty or not found.
    std::string where(std::string_view item = {}) const;
};

class FreeReader {
public:
    // Reads the whole file.  False when it cannot be opened.
    bool open(const std::string& path);
    // Reads from text held in memory; `name` stands for the file name.
    void openText(std::string_view text, std::string name = "(text)");
    // The same, taking the text over without a copy: a scratch file the
    // engine has just written is read back from the bytes it wrote.
    void openOwnedText(std::string text, std::string name);
    bool isOpen() const { return open_; }
    const std::string& name() const { return name_; }

    // Starts a new read statement for the named record: the rest of the
    // current line is skipped and item numbering restarts at 1.
    void beginRead(std::string_view record);

    // The next value of the current read, taken from the following lines when
    // the current one is used up.  `item` names the value in messages.
    long long readInteger(std::string_view item);
    int readInt(std::string_view item);
    double readReal(std::string_view item);

    // A text read: the whole next line (without its line end).
    std::string readLine(std::string_view record);

    // True when no unread line is left (trailing empty lines count as read).
    bool atEnd() const;

    // Line number (1-based) of the line the last value came from.
    int lineNumber() const { return static_cast<int>(current_); }

    // The current read statement's values so far; where() names one of them
    // (the last one read by default) for a message.
    const StatementLocation& statement() const { return statement_; }
    std::string where(std::string_view item = {}) const { return statement_.where(item); }

    // Lines after the current one that hold at least one value: every record
    // still to be read needs one of its own, so a count of records beyond
    // this cannot be met.
    std::size_t valueLinesLeft() const { return next_ < valueLinesFrom_.size() ? valueLinesFrom_[next_] : 0; }

private:
    std::string_view nextToken(std::string_view item);
    [[noreturn]] void fail(const std::string& what) const;

    void indexLines();

    std::string name_;
    // A piece of the text: a line without its line end, or a token.
    struct Span {
        std::size_t start = 0, size = 0;
    };
    std::string_view view(Span s) const { return std::string_view(text_).substr(s.start, s.size); }

    std::string text_;         // the whole file
    std::vector<Span> lines_;
    std::size_t next_ = 0;       // index of the next unread line
    std::size_t current_ = 0;    // 1-based number of the line in use, 0 before any
    std::vector<Span> tokens_;
    std::size_t token_ = 0;
    std::string record_;
    int item_ = 0;
    StatementLocation statement_;
    std::vector<std::size_t> valueLinesFrom_;  // value lines from line index i to the end
    bool open_ = false;
};

// A real in any of the list-directed forms: 12, -1.5, .5, 5., 1.5E+03,
// 1.5D3, 1.5e-3 and the exponent without its letter, 1.5+03.  A magnitude
// below the smallest double reads as 0; one beyond the largest double is no
// number (outOfRange, when given, is set then).
bool ParseFreeReal(std::string_view token, double& value, bool* outOfRange = nullptr);

// A token as messages show it: quoted, bytes outside printable ASCII as
// \xNN, cut to 40 characters.
std::string QuoteToken(std::string_view token);

// Splits text into lines at LF, CR LF or CR.  A final line end adds no line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace torvex::io

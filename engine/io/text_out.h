// A sequential text output channel of the engine (report, plot file, run
// notes, scratch files).  Lines are written as records; formatting goes
// through edit lists.
//
// Everything is formatted into one growing buffer and handed to the file in
// large writes, so a record costs no system call and, once the buffer has
// grown, no allocation.  The file is complete when `close` returns.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "io/edit_format.h"

namespace torvex::io {

class TextOut {
public:
    TextOut() = default;
    ~TextOut();
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // Opens (creating or replacing) the file for writing.  False on failure.
    // With `keepText` everything written stays readable through text()
    // after close, so that a scratch file can be read back without reading
    // the file again.
    bool open(const std::string& path, bool keepText = false);
    // Writes into memory instead of a file (tests).
    void openMemory();
    // Writes what is buffered and closes the file.
    void close();
    bool isOpen() const { return file_ != nullptr || memory_; }
    const std::string& path() const { return path_; }

    // One record, written as is.
    void line(std::string_view text = {});
    // Records produced by an edit list.
    void edit(std::string_view editList, std::initializer_list<EditArg> values = {}) {
        edit(editList, values.begin(), values.size());
    }
    void edit(std::string_view editList, const std::vector<EditArg>& values) {
        edit(editList, values.data(), values.size());
    }
    void edit(std::string_view editList, const EditArg* values, std::size_t count);
    // One free-format record (see FreeLine).
    void freeLine(std::initializer_list<EditArg> values);
    // n empty records.
    void blank(int n = 1);

    // A record laid out field by field: append to the returned buffer
    // (AppendE …), then end it with endRecord().
    std::string& record() {
        recordStart_ = buffer_.size();
        return buffer_;
    }
    void endRecord();

    // The text written so far in memory mode; after close, the whole text of
    // a file opened with `keepText`.
    const std::string& text() const { return buffer_; }
    // Hands that text over, leaving the channel empty.
    std::string takeText();

private:
    void flushIfFull() {
        if (file_ != nullptr && !keep_ && buffer_.size() >= kFlushBytes) flush();
    }
    void flush();

    static constexpr std::size_t kFlushBytes = 1 << 16;

    std::FILE* file_ = nullptr;
    bool memory_ = false;
    bool keep_ = false;
    std::string path_;
    std::string buffer_;
    std::size_t recordStart_ = 0;
};

}  // namespace torvex::io

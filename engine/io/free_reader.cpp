/*
 * Reads free-format input files into memory and hands out their values one at a time. The whole
 * text is kept and split into line spans, and a line is cut into tokens at blanks, tabs and commas
 * only when a read needs it. A caller starts each record with beginRead or readLine, which drop
 * any tokens left on the current line, then takes items with readInt, readInteger or readReal.
 * Every item taken is logged with its line so that StatementLocation::where can name it. Reals go
 * through an exact fast path for plain decimals and otherwise through ParseFreeReal, and failures
 * throw InputError with the file name and the 1-based line last read.
 */
#include "io/free_reader.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace torvex::io {

// Splits the text the same way indexLines does but copies each line: "a\n\nb" gives "a", "", "b",
// while "a\n" gives only "a" because pending is false after the final line end.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;  // characters seen since the last line end
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(current);
            current.clear();
            pending = false;
            // A CR directly followed by LF is one line end, not two, so CR LF text gives no blank
            // lines in between.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
            pending = true;
        }
    }
    if (pending) lines.push_back(current);
    return lines;
}

bool FreeReader::open(const std::string& path) {
    // Binary mode keeps CR bytes, so indexLines rather than the C library decides where lines end.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // On failure only the name and the open flag change; the text and cursors of a previously
    // opened file are left as they were.
    if (file == nullptr) {
        open_ = false;
        name_ = path;
        return false;
    }
    std::string text;
    // The whole file is kept in memory, read in 32 KiB chunks; every later span indexes into it.
    char chunk[1 << 15];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    std::fclose(file);
    openOwnedText(std::move(text), path);
    return true;
}

void FreeReader::openText(std::string_view text, std::string name) { openOwnedText(std::string(text), std::move(name)); }

// Every cursor is reset, so reopening starts at the first line with no tokens, record or logged
// items left from the previous text.
void FreeReader::openOwnedText(std::string text, std::string name) {
    name_ = std::move(name);
    text_ = std::move(text);
    indexLines();
    next_ = 0;
    current_ = 0;
    tokens_.clear();
    token_ = 0;
    record_.clear();
    item_ = 0;
    statement_ = {};
    // With no '/' in the name, find_last_of gives npos and npos + 1 wraps to 0, so the whole name
    // is kept.
    statement_.file = name_.substr(name_.find_last_of('/') + 1);
    // valueLinesFrom_[i] counts the lines from i to the end that hold anything besides blanks,
    // tabs and commas: lines "1 2", ",", "3" give 2, 1, 1 and a final 0.
    valueLinesFrom_.assign(lines_.size() + 1, 0);
    for (std::size_t i = lines_.size(); i-- > 0;)
        valueLinesFrom_[i] = valueLinesFrom_[i + 1] + (view(lines_[i]).find_first_not_of(" \t,") != std::string_view::npos);
    open_ = true;
}

// Lines end at LF, CR LF or CR; a final line end adds no line.
void FreeReader::indexLines() {
    lines_.clear();
    const std::string_view text = text_;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        // Spans are offsets into text_, not copies, so text_ must stay unchanged while lines_ and
        // tokens_ are in use.
        lines_.push_back({start, i - start});
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines_.push_back({start, text.size() - start});
}

// Tokens still unread on the current line are dropped, so a record's first item comes from the
// following line; item numbers and logged locations restart for this record.
void FreeReader::beginRead(std::string_view record) {
    tokens_.clear();
    token_ = 0;
    record_.assign(record);
    item_ = 0;
    statement_.record = record_;
    statement_.items.clear();
}

std::string StatementLocation::where(std::string_view item) const {
    const ValueLocation* shown = items.empty() ? nullptr : &items.back();
    if (!item.empty())
        for (const ValueLocation& v : items)
            if (v.item == item) shown = &v;
    std::ostringstream text;
    text << "DATA FILE " << file;
    if (shown != nullptr) text << ", LINE " << shown->line;
    text << ", RECORD " << record;
    if (shown != nullptr) text << ", ITEM " << shown->number << " (" << shown->item << ")";
    return text.str();
}

// Only lines not yet taken are examined; tokens still unread on the current line are not counted.
bool FreeReader::atEnd() const {
    for (std::size_t i = next_; i < lines_.size(); ++i) {
        if (view(lines_[i]).find_first_not_of(" \t,") != std::string_view::npos) return false;
    }
    return true;
}

// current_ is the 1-based number of the line last taken, or 0 before any line is read.
void FreeReader::fail(const std::string& what) const {
    throw InputError(what, name_, static_cast<int>(current_));
}

static bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// item_ rises before any line is taken, so item numbers are 1-based and an end-of-file message
// names the item that was wanted.
std::string_view FreeReader::nextToken(std::string_view item) {
    ++item_;
    // Lines are taken until one yields a token; blank lines and separator-only lines are skipped,
    // so a record may spread over several lines.
    while (token_ >= tokens_.size()) {
        if (next_ >= lines_.size()) {
            std::ostringstream msg;
            msg << "the data file ends before item " << item_ << " (" << item << ") of record "
                << record_ << " could be read";
            current_ = lines_.size();
            throw InputError(msg.str(), name_, static_cast<int>(lines_.size()), true);
        }
        current_ = next_ + 1;
        const Span line = lines_[next_++];
        const std::string_view text = view(line);
        tokens_.clear();
        token_ = 0;
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && IsSeparator(text[i])) ++i;
            const std::size_t start = i;
            while (i < text.size() && !IsSeparator(text[i])) ++i;
            // Tokens are stored as offsets into text_ (line start plus position), which view turns
            // back into text without copying.
            if (i > start) tokens_.push_back({line.start + start, i - start});
        }
    }
    statement_.items.push_back({std::string(item), item_, static_cast<int>(current_)});
    return view(tokens_[token_++]);
}

// Printable ASCII other than backslash is shown as it is, and any other byte becomes a \xhh
// escape. Only whole pieces are added: the text stops before it would pass 40 characters, and a
// cut token gets "..." after its closing quote.
std::string QuoteToken(std::string_view token) {
    constexpr std::size_t kShown = 40;  // characters of the token shown
    static const char kHex[] = "0123456789abcdef";
    std::string shown;
    std::size_t i = 0;
    for (; i < token.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        std::string piece;
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            piece.push_back(static_cast<char>(c));
        } else {
            piece = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        }
        if (shown.size() + piece.size() > kShown) break;
        shown += piece;
    }
    return "\"" + shown + (i < token.size() ? "\"..." : "\"");
}

long long FreeReader::readInteger(std::string_view item) {
    const std::string_view token = nextToken(item);
    // Up to nine digits cannot leave the range of int: no conversion call.
    if (!token.empty() && token.size() <= 9) {
        std::size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
        long long v = 0;
        const std::size_t first = i;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) v = v * 10 + (token[i] - '0');
        // A lone sign or any non-digit leaves i short of the end, so the token falls through to
        // the checks below.
        if (i == token.size() && i > first) return token[0] == '-' ? -v : v;
    }
    // Longer tokens such as "0000000042" or "-2147483648" must still be a sign and digits only;
    // strtoll and the int range then decide, so "2147483648" is rejected.
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    bool digits = i < token.size();
    for (std::size_t k = i; k < token.size(); ++k) digits = digits && token[k] >= '0' && token[k] <= '9';
    if (digits) {
        errno = 0;
        const std::string text(token);
        const long long v = std::strtoll(text.c_str(), nullptr, 10);
        if (errno != ERANGE && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return v;
    }
    std::ostringstream msg;
    msg << "an integer was expected for item " << item_ << " (" << item << ") of record " << record_
        << ", found " << QuoteToken(token);
    fail(msg.str());
}

// The cast loses nothing because readInteger returns only values within int.
int FreeReader::readInt(std::string_view item) { return static_cast<int>(readInteger(item)); }

// Decimal order of magnitude of a real that ParseFreeReal accepted: the
// position of its first significant digit relative to the decimal point plus
// the exponent (1.5E3 gives 4, 0.05 gives -1).  Only its sign matters.  The
// exponent is read saturated, so no digit string can overflow the sum.
static long long DecimalOrder(std::string_view token) {
    constexpr long long kSaturated = 1000000000;  // far beyond any double's exponent
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    long long order = 0;
    bool significant = false;
    bool fraction = false;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '.') {
            fraction = true;
        } else if (c >= '0' && c <= '9') {
            // Leading zeros before the point add nothing, and every digit after the first
            // significant one does, so 0012.5 gives 2.
            if (!fraction && (significant || c != '0')) ++order;
            // Each zero between the point and the first significant digit lowers the order, so
            // 0.005 gives -2.
            if (fraction && !significant && c == '0') --order;
            if (c != '0') significant = true;
        } else {
            break;
        }
    }
    if (i < token.size()) {
        // A bare sign also starts an exponent, as ParseFreeReal allows in "1.5-300".
        if (token[i] != '+' && token[i] != '-') ++i;  // exponent letter
        bool negative = false;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
        long long exponent = 0;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
            exponent = std::min(kSaturated, exponent * 10 + (token[i] - '0'));
        order += negative ? -exponent : exponent;
    }
    return order;
}

// Accepts a sign, digits with at most one point and at least one digit, then an optional exponent
// led by E, D or Q in either case, or by a bare sign ("2.5-3" is 2.5E-3). The exponent needs
// digits and must end the token, and it is copied with a plain 'E', so "1.0D+02" reads as 100.
bool ParseFreeReal(std::string_view token, double& value, bool* outOfRange) {
    if (outOfRange != nullptr) *outOfRange = false;
    std::string text;
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < token.size() ? token[k] : '\0'; };
    if (at(i) == '+' || at(i) == '-') text.push_back(token[i++]);
    std::size_t mantissa = 0;
    while (at(i) >= '0' && at(i) <= '9') { text.push_back(token[i++]); ++mantissa; }
    if (at(i) == '.') {
        text.push_back(token[i++]);
        while (at(i) >= '0' && at(i) <= '9') { text.push_back(token[i++]); ++mantissa; }
    }
    if (mantissa == 0) return false;
    if (i < token.size()) {
        char c = token[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') {
            ++i;
        } else if (c != '+' && c != '-') {
            return false;
        }
        text.push_back('E');
        if (at(i) == '+' || at(i) == '-') text.push_back(token[i++]);
        std::size_t exponent = 0;
        while (at(i) >= '0' && at(i) <= '9') { text.push_back(token[i++]); ++exponent; }
        if (exponent == 0 || i != token.size()) return false;
    }
    // std::from_chars, unlike strtod, ignores the C locale: the desktop
    // process may run under a locale whose decimal separator is a comma.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The sign is stripped and applied afterwards because std::from_chars does not accept a
    // leading '+'.
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-') ++first;
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(first, last, magnitude);
    if (end != last) return false;
    // The token's order of magnitude tells an overflow from an underflow: "1E400" has order 401
    // and fails as out of range, while "1E-400" has order -399 and reads as 0.
    if (error == std::errc::result_out_of_range) {
        // An underflow reads as zero, an overflow is no number.
        if (DecimalOrder(token) > 0) {
            if (outOfRange != nullptr) *outOfRange = true;
            return false;
        }
        magnitude = 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    // A non-finite result is reported as out of range as well.
    if (!std::isfinite(value)) {
        if (outOfRange != nullptr) *outOfRange = true;
        return false;
    }
    return true;
}

// The plain forms that the engine writes itself ("0.123E-01", "-12.5",
// "40"): at most 15 significant digits and a power of ten up to 22 away,
// so that the digits times or over an exact power of ten, rounded once, is
// the correctly rounded value that ParseFreeReal would give.  False for any
// other token, which then goes through ParseFreeReal.
static bool ParsePlainDecimal(std::string_view token, double& value) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    bool negative = false;
    if (i < n && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    std::uint64_t digits = 0;
    int significant = 0;
    int scale = 0;  // value = digits x 10^scale
    bool any = false;
    // Leading zeros fill neither digits nor the 15-digit count: "0.000123" has 3 significant
    // digits and scale -6.
    for (; i < n && token[i] >= '0' && token[i] <= '9'; ++i) {
        any = true;
        if (digits != 0 || token[i] != '0') {
            digits = digits * 10 + static_cast<std::uint64_t>(token[i] - '0');
            ++significant;
        }
    }
    if (i < n && token[i] == '.') {
        for (++i; i < n && token[i] >= '0' && token[i] <= '9'; ++i) {
            any = true;
            if (digits != 0 || token[i] != '0') {
                digits = digits * 10 + static_cast<std::uint64_t>(token[i] - '0');
                ++significant;
            }
            // Every fraction digit, zero or not, lowers the scale by one: "12.50" is 1250 × 10^-2.
            --scale;
        }
    }
    if (!any || significant > 15) return false;
    if (i < n) {
        // D, Q and bare-sign exponents are left to ParseFreeReal.
        if (token[i] != 'E' && token[i] != 'e') return false;
        ++i;
        bool negativeExponent = false;
        if (i < n && (token[i] == '+' || token[i] == '-')) negativeExponent = token[i++] == '-';
        int exponent = 0;
        const std::size_t first = i;
        // At most four exponent digits are read; a longer exponent leaves i short of the end, and
        // the token goes on to ParseFreeReal.
        for (; i < n && token[i] >= '0' && token[i] <= '9' && i - first < 4; ++i) exponent = exponent * 10 + (token[i] - '0');
        if (i == first || i != n) return false;
        scale += negativeExponent ? -exponent : exponent;
    }
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // For "0.123E-01", digits are 123 and the scale is -3 - 1 = -4, giving 123 / 1e4 = 0.0123;
    // powers of ten beyond 10^22 are not exact doubles.
    if (scale > 22 || scale < -22) return false;
    double magnitude = static_cast<double>(digits);
    magnitude = scale >= 0 ? magnitude * kPowers[scale] : magnitude / kPowers[-scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

double FreeReader::readReal(std::string_view item) {
    const std::string_view token = nextToken(item);
    double value = 0.0;
    bool outOfRange = false;
    // When the fast path declines, ParseFreeReal gives the value or reports whether the failure
    // was an overflow, which gets its own message.
    if (ParsePlainDecimal(token, value) || ParseFreeReal(token, value, &outOfRange)) return value;
    std::ostringstream msg;
    if (outOfRange) {
        msg << "item " << item_ << " (" << item << ") of record " << record_
            << " is beyond the range of a double precision number, found " << QuoteToken(token);
        fail(msg.str());
    }
    msg << "a number was expected for item " << item_ << " (" << item << ") of record " << record_
        << ", found " << QuoteToken(token);
    fail(msg.str());
}

// Takes the next line whole, separators and all, and returns blank lines rather than skipping
// them; beginRead first drops the unread tokens of the current line.
std::string FreeReader::readLine(std::string_view record) {
    beginRead(record);
    // The line counts as item 1, but no item location is logged, so where() shows only the file
    // and the record.
    item_ = 1;
    if (next_ >= lines_.size()) {
        std::ostringstream msg;
        msg << "the data file ends before the line of record " << record_ << " could be read";
        current_ = lines_.size();
        throw InputError(msg.str(), name_, static_cast<int>(lines_.size()), true);
    }
    current_ = next_ + 1;
    return std::string(view(lines_[next_++]));
}

}  // namespace torvex::io

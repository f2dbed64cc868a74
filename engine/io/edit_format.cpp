#include "io/edit_format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

// Numbers are converted with std::to_chars: it is independent of the C
// locale (the desktop process may run under a decimal-comma locale) and
// rounds the exact binary value to the requested digits, ties to even, which
// is what the Fortran runtime does (0.125 in F5.2 gives " 0.12", 2.5 in F5.0
// gives "   2.").

namespace torvex::io {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw EditError(what); }

void AppendStars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

void AppendPadded(std::string& out, int w, std::string_view text) {
    out.append(static_cast<std::size_t>(w) - text.size(), ' ');
    out.append(text);
}

// Infinity and NaN as the Fortran runtime writes them in an F, E or D field:
// "Infinity" when it fits, else "Inf"; a negative infinity needs room for
// its sign; fields narrower than 3 get asterisks.
void AppendInfNan(std::string& out, double v, int w) {
    std::string_view text;
    if (std::isnan(v)) {
        text = "NaN";
    } else if (v < 0) {
        text = w >= 9 ? "-Infinity" : "-Inf";
    } else {
        text = w >= 8 ? "Infinity" : "Inf";
    }
    if (static_cast<int>(text.size()) > w) return AppendStars(out, w);
    AppendPadded(out, w, text);
}

void CheckWidth(int w, const char* what) {
    if (w < 1) Fail(std::string(what) + " needs a field width of at least 1");
}

// Room for a std::to_chars result: on the stack for the usual field widths,
// on the heap for absurd ones.
class CharScratch {
public:
    explicit CharScratch(std::size_t need) {
        if (need > stack_.size()) heap_.resize(need);
    }
    char* data() { return heap_.empty() ? stack_.data() : heap_.data(); }
    std::size_t size() const { return heap_.empty() ? stack_.size() : heap_.size(); }

private:
    std::array<char, 400> stack_;
    std::string heap_;
};

// ---------------------------------------------------------------------------
// Fast correctly rounded digits
//
// A value scaled by an exact power of ten (10^0 … 10^22 are exact doubles)
// in one multiplication or division is the exact product rounded once, so
// it is off by at most half a unit in its last binary place: below 2^-23
// for anything under 10^9.  Rounding it to an integer then gives the digits
// of the exact binary value, ties to even, unless its fraction lies within
// that error of one half; those few values, and everything out of range,
// go through std::to_chars, which is exact.

constexpr std::array<double, 23> kExactPowers = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kFastLimit = 1e9;       // scaled values below this take the fast path
constexpr double kTieMargin = 1e-6;      // far above the scaling error near 1e9

// |v| * 10^s for |s| <= 22, rounded once.
double ScaleByPowerOfTen(double magnitude, int s) {
    return s >= 0 ? magnitude * kExactPowers[static_cast<std::size_t>(s)]
                  : magnitude / kExactPowers[static_cast<std::size_t>(-s)];
}

// The nearest integer to a scaled value, or false when it is too close to a
// tie to be decided from the rounded product.
bool RoundScaled(double m, std::uint64_t& r) {
    // m is below 1e9 and not negative: truncation is the floor.
    const double whole = static_cast<double>(static_cast<std::uint64_t>(m));
    const double fraction = m - whole;  // exact
    if (std::fabs(fraction - 0.5) <= kTieMargin) return false;
    r = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// Writes the n low decimal digits of r, with leading zeros, ending at `end`.
void PutDigits(char* end, std::uint64_t r, int n) {
    for (int i = 0; i < n; ++i) {
        *--end = static_cast<char>('0' + r % 10);
        r /= 10;
    }
}

// The d significant digits (1 <= d <= 9) of a finite nonzero magnitude as
// 0.DDD x 10^X: false when the fast path cannot decide them.
enum class Digits { Done, NearTie, OutOfRange };

Digits ExponentDigits(double magnitude, int d, char* digits, int& X) {
    // magnitude in [2^(e2-1), 2^e2); subnormals take the exact path.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52) & 0x7ff;
    if (biased == 0) return Digits::OutOfRange;
    const int e2 = biased - 1022;
    // x = floor((e2-1) log10 2) + 1, so that 10^(x-1) <= 2^(e2-1) <= magnitude
    // and magnitude < 10^(x+1) (78913 / 2^18 is log10 2 to well within the
    // exponent range of a double).
    int x = ((e2 - 1) * 78913 >> 18) + 1;
    const auto power = [](int k) { return kExactPowers[static_cast<std::size_t>(k)]; };
    if (d - x > 22 || d - x - 1 < -22) return Digits::OutOfRange;
    double m = ScaleByPowerOfTen(magnitude, d - x);
    if (m >= power(d)) {  // magnitude >= 10^x
        ++x;
        m = ScaleByPowerOfTen(magnitude, d - x);
    }
    std::uint64_t r = 0;
    if (!RoundScaled(m, r)) return Digits::NearTie;
    if (r >= static_cast<std::uint64_t>(power(d))) {  // 0.999.. rounds up to 0.100.. x 10^(x+1)
        r /= 10;
        ++x;
    }
    PutDigits(digits + d, r, d);
    X = x;
    return Digits::Done;
}

bool FastExponentDigits(double magnitude, int d, char* digits, int& X) {
    return ExponentDigits(magnitude, d, digits, X) == Digits::Done;
}

}  // namespace

void AppendI(std::string& out, long long v, int w, int m) {
    CheckWidth(w, "I");
    if (m > w) Fail("Iw.m needs m <= w");
    const unsigned long long magnitude =
        v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::array<char, 24> digits{};
    int count = 0;
    // Iw.0 writes zero as an all-blank field.
    if (!(m == 0 && v == 0)) {
        const auto r = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
        count = static_cast<int>(r.ptr - digits.data());
    }
    const int zeros = m > count ? m - count : 0;
    const int length = (v < 0 ? 1 : 0) + zeros + count;
    if (length > w) return AppendStars(out, w);
    out.append(static_cast<std::size_t>(w - length), ' ');
    if (v < 0) out.push_back('-');
    out.append(static_cast<std::size_t>(zeros), '0');
    out.append(digits.data(), static_cast<std::size_t>(count));
}

void AppendF(std::string& out, double v, int w, int d) {
    CheckWidth(w, "F");
    if (d < 0) Fail("Fw.d needs d >= 0");
    if (!std::isfinite(v)) return AppendInfNan(out, v, w);
    // The sign of a negative value that rounds to zero, and of -0.0, is kept.
    const bool negative = std::signbit(v);
    // Common case: fewer than nine digits in all, decided without to_chars.
    const double magnitude = std::fabs(v);
    if (d <= 9) {
        const double m = magnitude * kExactPowers[static_cast<std::size_t>(d)];
        std::uint64_t r = 0;
        if (m < kFastLimit && RoundScaled(m, r)) {
            const auto scale = static_cast<std::uint64_t>(kExactPowers[static_cast<std::size_t>(d)]);
            std::uint64_t wholeValue = r / scale;
            int wholeCount = 1;
            for (std::uint64_t rest = wholeValue; rest >= 10; rest /= 10) ++wholeCount;
            int length = (negative ? 1 : 0) + wholeCount + 1 + d;
            bool withWhole = true;
            if (length > w && wholeValue == 0 && d > 0) {  // as below
                withWhole = false;
                --length;
            }
            if (length > w) return AppendStars(out, w);
            // Laid out in place: blanks, sign, whole part, point, decimals.
            const std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(w));
            char* p = out.data() + at;
            for (int i = 0; i < w - length; ++i) *p++ = ' ';
            if (negative) *p++ = '-';
            if (withWhole) {
                p += wholeCount;
                PutDigits(p, wholeValue, wholeCount);
            }
            *p++ = '.';
            PutDigits(p + d, r % scale, d);
            return;
        }
    }
    // Up to 309 integer digits for the largest double, the point and d decimals.
    CharScratch scratch(static_cast<std::size_t>(d) + 320);
    char* buffer = scratch.data();
    const std::size_t capacity = scratch.size();
    const auto r = std::to_chars(buffer, buffer + capacity, magnitude, std::chars_format::fixed, d);
    const std::string_view digits(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const std::size_t point = d > 0 ? digits.find('.') : digits.size();
    std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = d > 0 ? digits.substr(point + 1) : std::string_view();

    int length = (negative ? 1 : 0) + static_cast<int>(whole.size()) + 1 + d;
    // The zero before the point is optional and goes first when space is short,
    // but only when decimals follow: F2.0 writes 0.4 as "0.", never ".".
    if (length > w && whole == "0" && d > 0) {
        whole = {};
        --length;
    }
    if (length > w) return AppendStars(out, w);
    out.append(static_cast<std::size_t>(w - length), ' ');
    if (negative) out.push_back('-');
    out.append(whole);
    out.push_back('.');
    out.append(fraction);
}

// Exponent form 0.d1d2...dd followed by the exponent field.  Without an
// exponent width the field is "E+dd" up to 99 and "+ddd" (letter dropped)
// from 100 to 999; with Ee it is the letter, the sign and e digits, and the
// whole field is asterisks when the exponent needs more digits.
void AppendE(std::string& out, double v, int w, int d, int e, char letter) {
    CheckWidth(w, "E");
    if (d < 1) Fail("Ew.d needs d >= 1");
    if (e == 0 || e < -1 || e > 8) Fail("Ew.dEe needs 1 <= e <= 8");
    if (!std::isfinite(v)) return AppendInfNan(out, v, w);
    const bool negative = std::signbit(v);
    const double magnitude = std::fabs(v);

    // The d digits of the mantissa 0.DDD and the exponent X of 0.DDD x 10^X.
    std::array<char, 9> fast;
    std::string slow;
    const char* digits = fast.data();
    int exponent = 0;
    if (v == 0.0) {
        fast.fill('0');
        if (d > 9) {
            slow.assign(static_cast<std::size_t>(d), '0');
            digits = slow.data();
        }
    } else if (d > 9 || !FastExponentDigits(magnitude, d, fast.data(), exponent)) {
        // d significant digits: the scientific form with d-1 decimals, "D.DDDe+XX".
        CharScratch scratch(static_cast<std::size_t>(d) + 16);
        char* buffer = scratch.data();
        const std::size_t capacity = scratch.size();
        const auto r = std::to_chars(buffer, buffer + capacity, magnitude, std::chars_format::scientific, d - 1);
        const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
        const std::size_t mark = text.find('e');
        slow.push_back(text[0]);
        if (d > 1) slow.append(text.substr(2, mark - 2));
        // D.DDD x 10^X is 0.DDDD x 10^(X+1); to_chars always writes the sign.
        int power = 0;
        for (std::size_t i = mark + 2; i < text.size(); ++i) power = power * 10 + (text[i] - '0');
        exponent = (text[mark + 1] == '-' ? -power : power) + 1;
        digits = slow.data();
    }

    // The exponent field: without an exponent width "E+dd" up to 99 and
    // "+ddd" (letter dropped) from 100 to 999; with Ee the letter, the sign
    // and e digits, and the whole field is asterisks when the exponent needs
    // more digits.
    const int magnitudeX = std::abs(exponent);
    const int expCount = magnitudeX < 10 ? 1 : magnitudeX < 100 ? 2 : magnitudeX < 1000 ? 3 : 4;
    int width = 0;  // digits of the exponent field
    bool withLetter = true;
    if (e < 0) {
        if (magnitudeX <= 99) {
            width = 2;
        } else if (magnitudeX <= 999) {
            width = 3;
            withLetter = false;
        } else {
            return AppendStars(out, w);
        }
    } else {
        if (expCount > e) return AppendStars(out, w);
        width = e;
    }
    const int fieldLength = (withLetter ? 1 : 0) + 1 + width;

    int length = (negative ? 1 : 0) + 2 + d + fieldLength;
    bool leadingZero = true;
    if (length > w) {  // the zero before the point is optional
        leadingZero = false;
        --length;
    }
    if (length > w) return AppendStars(out, w);

    // Laid out in place: blanks, sign, "0.", digits, exponent field.
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(w));
    char* p = out.data() + at;
    for (int i = 0; i < w - length; ++i) *p++ = ' ';
    if (negative) *p++ = '-';
    if (leadingZero) *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < d; ++i) *p++ = digits[i];
    if (withLetter) *p++ = letter;
    *p++ = exponent < 0 ? '-' : '+';
    char* last = p + width;
    int rest = magnitudeX;
    for (char* q = last; q != p;) {
        *--q = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
}

namespace {

// Byte offset after the first n characters of UTF-8 text (or its size).
std::size_t Utf8Prefix(std::string_view text, int n) {
    std::size_t i = 0;
    for (int count = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == n) return i;
            ++count;
        }
    }
    return i;
}

int Utf8Length(std::string_view text) {
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

// Aw: the leftmost w characters of a longer text, a shorter one
// right-justified; A alone writes the text at its own length.
void AppendA(std::string& out, std::string_view text, int w) {
    if (w < 0) {
        out.append(text);
        return;
    }
    CheckWidth(w, "A");
    const int length = Utf8Length(text);
    if (length >= w) {
        out.append(text.substr(0, Utf8Prefix(text, w)));
        return;
    }
    out.append(static_cast<std::size_t>(w - length), ' ');
    out.append(text);
}

void AppendL(std::string& out, bool v, int w) {
    CheckWidth(w, "L");
    out.append(static_cast<std::size_t>(w - 1), ' ');
    out.push_back(v ? 'T' : 'F');
}

namespace {

// ---------------------------------------------------------------------------
// Edit-list parsing

enum class Op : unsigned char { Data, Literal, Blanks, Slash, Open, Close };

struct Item {
    Op op = Op::Data;
    char code = 0;        // I, F, E, D, A or L for data items
    char quote = 0;       // delimiter of a literal
    int repeat = 1;       // repeat count; blank count of nX
    int w = -1;
    int d = -1;           // decimals; the minimum digit count m of Iw.m
    int e = -1;           // exponent digits of Ew.dEe
    int partner = -1;     // Open: index of its Close; Close: index of its Open
    std::string_view text;  // literal body (quotes still doubled) or descriptor source
};

using ItemList = std::vector<Item>;

constexpr int kMaxDepth = 32;
constexpr int kMaxNumber = 99999;

class Parser {
public:
    Parser(std::string_view list, ItemList& items) : s_(list), items_(items) {}

    void parse() {
        std::array<int, kMaxDepth> open{};
        int depth = 0;
        while (true) {
            skipSeparators();
            if (i_ >= s_.size()) break;
            const std::size_t start = i_;
            const char c = s_[i_];
            Item item;
            if (c == '\'' || c == '"') {
                item = literal();
            } else if (c == '(') {
                ++i_;
                item.op = Op::Open;
            } else if (c == ')') {
                ++i_;
                if (depth == 0) fail("a \")\" closes no group");
                item.op = Op::Close;
                item.partner = open[static_cast<std::size_t>(--depth)];
                items_[static_cast<std::size_t>(item.partner)].partner = static_cast<int>(items_.size());
            } else if (c == '/') {
                ++i_;
                item.op = Op::Slash;
            } else if (IsDigit(c)) {
                const int count = number();
                if (count < 1) fail("a repeat count must be at least 1");
                if (i_ >= s_.size()) fail("a repeat count ends the list");
                const char next = s_[i_];
                if (next == '(') {
                    ++i_;
                    item.op = Op::Open;
                } else if (next == 'X' || next == 'x') {
                    ++i_;
                    item.op = Op::Blanks;
                } else if (next == '/') {
                    ++i_;
                    item.op = Op::Slash;
                } else {
                    item = data();
                }
                item.repeat = count;
            } else if (c == 'X' || c == 'x') {
                ++i_;
                item.op = Op::Blanks;
            } else {
                item = data();
            }
            if (item.op == Op::Open) {
                if (depth == kMaxDepth) fail("groups are nested too deeply");
                open[static_cast<std::size_t>(depth++)] = static_cast<int>(items_.size());
            }
            if (item.op == Op::Data) item.text = s_.substr(start, i_ - start);
            items_.push_back(item);
        }
        if (depth != 0) fail("a \"(\" is not closed");
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    [[noreturn]] void fail(const std::string& what) const {
        Fail("edit list \"" + std::string(s_) + "\": " + what);
    }

    void skipSeparators() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == ',' || s_[i_] == '\t')) ++i_;
    }

    int number() {
        if (i_ >= s_.size() || !IsDigit(s_[i_])) fail("a number is missing");
        int value = 0;
        while (i_ < s_.size() && IsDigit(s_[i_])) {
            value = value * 10 + (s_[i_++] - '0');
            if (value > kMaxNumber) fail("a number is too large");
        }
        return value;
    }

    bool take(char upper) {
        if (i_ < s_.size() && (s_[i_] == upper || s_[i_] == upper - 'A' + 'a')) {
            ++i_;
            return true;
        }
        return false;
    }

    Item literal() {
        Item item;
        item.op = Op::Literal;
        item.quote = s_[i_++];
        const std::size_t start = i_;
        while (true) {
            if (i_ >= s_.size()) fail("a text literal is not closed");
            if (s_[i_] == item.quote) {
                // A doubled delimiter stands for one delimiter character.
                if (i_ + 1 < s_.size() && s_[i_ + 1] == item.quote) {
                    i_ += 2;
                    continue;
                }
                break;
            }
            ++i_;
        }
        item.text = s_.substr(start, i_ - start);
        ++i_;
        return item;
    }

    Item data() {
        Item item;
        item.op = Op::Data;
        const char c = s_[i_];
        const char code = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        ++i_;
        item.code = code;
        switch (code) {
        case 'I':
            item.w = number();
            if (take('.')) item.d = number();
            if (item.w < 1) fail("I needs a width of at least 1");
            if (item.d > item.w) fail("Iw.m needs m <= w");
            break;
        case 'F':
            item.w = number();
            if (!take('.')) fail("F needs the form Fw.d");
            item.d = number();
            if (item.w < 1) fail("F needs a width of at least 1");
            break;
        case 'E':
        case 'D':
            item.w = number();
            if (!take('.')) fail(std::string(1, code) + " needs the form " + code + "w.d");
            item.d = number();
            if (code == 'E' && i_ + 1 < s_.size() && (s_[i_] == 'E' || s_[i_] == 'e') &&
                IsDigit(s_[i_ + 1])) {
                ++i_;
                item.e = number();
                if (item.e < 1 || item.e > 8) fail("Ew.dEe needs 1 <= e <= 8");
            }
            if (item.w < 1) fail(std::string(1, code) + " needs a width of at least 1");
            if (item.d < 1) fail(std::string(1, code) + "w.d needs d >= 1");
            break;
        case 'A':
            if (i_ < s_.size() && IsDigit(s_[i_])) {
                item.w = number();
                if (item.w < 1) fail("A needs a width of at least 1");
            }
            break;
        case 'L':
            item.w = number();
            if (item.w < 1) fail("L needs a width of at least 1");
            break;
        default:
            fail("unsupported edit descriptor \"" + std::string(1, c) + "\"");
        }
        return item;
    }

    std::string_view s_;
    ItemList& items_;
    std::size_t i_ = 0;
};

// ---------------------------------------------------------------------------
// Edit-list execution

const char* KindName(EditArg::Kind kind) {
    switch (kind) {
    case EditArg::Kind::Integer: return "an integer";
    case EditArg::Kind::Real: return "a real";
    case EditArg::Kind::Text: return "a text";
    }
    return "a value";
}

// A parsed edit list, ready to be rendered any number of times.  It owns a
// copy of its source, which the items' texts point into.
struct CompiledList {
    std::string source;
    ItemList items;
    std::size_t begin = 0, end = 0;  // the items inside the outer parentheses
    std::size_t reversion = 0;       // where output resumes when values remain
    bool dataInList = false;
    bool dataInReversion = false;
};

std::unique_ptr<CompiledList> Compile(std::string_view list) {
    auto c = std::make_unique<CompiledList>();
    c->source.assign(list);
    ItemList& items = c->items;
    Parser(c->source, items).parse();

    // A list written in parentheses: the outer pair is not a group.
    std::size_t begin = 0;
    std::size_t end = items.size();
    if (end >= 2 && items[0].op == Op::Open && items[0].repeat == 1 &&
        items[0].partner == static_cast<int>(end) - 1) {
        begin = 1;
        end -= 1;
    }

    // Reversion restarts at the last top-level group, with its repeat count,
    // or at the start of the list when it has no group.
    std::size_t reversion = begin;
    for (std::size_t i = begin; i < end; ++i) {
        if (items[i].op == Op::Open) {
            reversion = i;
            i = static_cast<std::size_t>(items[i].partner);
        }
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (items[i].op != Op::Data) continue;
        c->dataInList = true;
        if (i >= reversion) c->dataInReversion = true;
    }
    c->begin = begin;
    c->end = end;
    c->reversion = reversion;
    return c;
}

// The parsed layouts of a LayoutStore: the engine's layouts are a few
// hundred fixed texts.  Layouts built at run time (with a unit label in a
// literal, say) are kept as well; the store is emptied should it ever grow
// past any plausible number of layouts.
class CompiledLists {
public:
    const CompiledList& get(std::string_view list) {
        const auto found = lists_.find(list);
        if (found != lists_.end()) return *found->second;
        if (lists_.size() >= kMaxLists) lists_.clear();
        std::unique_ptr<CompiledList> compiled = Compile(list);
        const std::string_view key = compiled->source;
        return *lists_.emplace(key, std::move(compiled)).first->second;
    }

private:
    static constexpr std::size_t kMaxLists = 4096;
    std::unordered_map<std::string_view, std::unique_ptr<CompiledList>> lists_;
};

}  // namespace

struct LayoutStore::Lists : CompiledLists {};

namespace {

// The innermost store of this thread.  A plain pointer: a thread-local
// object with a destructor would keep the engine library from being
// unloaded after a run.
thread_local LayoutStore::Lists* tCurrentStore = nullptr;

// The parsed list, from the current store, or parsed into `owned` when no
// store is open.
const CompiledList& Compiled(std::string_view list, std::unique_ptr<CompiledList>& owned) {
    if (tCurrentStore != nullptr) return tCurrentStore->get(list);
    owned = Compile(list);
    return *owned;
}

// Appends the records to `out`, each ended by '\n'.  Blanks from nX are held
// back until something follows them in the record: X positions at the end
// of a record write nothing.  `ends`, when given, receives the size of `out`
// at the end of each record (before its '\n').
class RecordWriter {
public:
    RecordWriter(std::string& out, std::vector<std::size_t>* ends) : out_(out), ends_(ends) {}

    std::string& field() {
        if (pendingBlanks_ > 0) {
            out_.append(static_cast<std::size_t>(pendingBlanks_), ' ');
            pendingBlanks_ = 0;
        }
        return out_;
    }
    void blanks(int n) { pendingBlanks_ += n; }
    void endRecord() {
        if (ends_ != nullptr) ends_->push_back(out_.size());
        out_.push_back('\n');
        pendingBlanks_ = 0;
    }

private:
    std::string& out_;
    std::vector<std::size_t>* ends_;
    int pendingBlanks_ = 0;
};

void AppendLiteral(std::string& out, const Item& item) {
    const std::string_view text = item.text;
    if (text.find(item.quote) == std::string_view::npos) {
        out.append(text);
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == item.quote) ++i;  // skip the second of a doubled delimiter
    }
}

[[noreturn]] void WrongKind(const Item& item, const EditArg& value, std::size_t index) {
    Fail("edit descriptor " + std::string(item.text) + " cannot write " + KindName(value.kind()) + " (value " +
         std::to_string(index + 1) + ")");
}

void WriteField(std::string& out, const Item& item, const EditArg& value, std::size_t index) {
    switch (item.code) {
    case 'I':
        if (value.kind() != EditArg::Kind::Integer) WrongKind(item, value, index);
        AppendI(out, value.integer(), item.w, item.d);
        break;
    case 'F':
        if (value.kind() != EditArg::Kind::Real) WrongKind(item, value, index);
        AppendF(out, value.real(), item.w, item.d);
        break;
    case 'E':
    case 'D':
        if (value.kind() != EditArg::Kind::Real) WrongKind(item, value, index);
        AppendE(out, value.real(), item.w, item.d, item.e, item.code);
        break;
    case 'A':
        if (value.kind() != EditArg::Kind::Text) WrongKind(item, value, index);
        AppendA(out, value.text(), item.w);
        break;
    case 'L':
        if (value.kind() != EditArg::Kind::Integer) WrongKind(item, value, index);
        AppendL(out, value.integer() != 0, item.w);
        break;
    default:
        Fail("unsupported edit descriptor");
    }
}

void Run(const CompiledList& list, const EditArg* values, std::size_t count, RecordWriter& out) {
    const ItemList& items = list.items;
    struct Frame {
        std::size_t open;
        int passesLeft;
    };
    std::array<Frame, kMaxDepth> frames{};
    int depth = 0;

    std::size_t next = 0;  // next value
    std::size_t pos = list.begin;
    while (true) {
        if (pos == list.end) {
            if (next == count) break;
            if (!list.dataInList) Fail("edit list \"" + list.source + "\" has no data descriptor for its values");
            if (!list.dataInReversion) {
                Fail("edit list \"" + list.source + "\" has no data descriptor to revert to");
            }
            out.endRecord();
            pos = list.reversion;
            depth = 0;
            continue;
        }
        const Item& item = items[pos];
        switch (item.op) {
        case Op::Open:
            frames[static_cast<std::size_t>(depth++)] = {pos, item.repeat - 1};
            ++pos;
            break;
        case Op::Close: {
            Frame& frame = frames[static_cast<std::size_t>(depth - 1)];
            if (frame.passesLeft > 0) {
                --frame.passesLeft;
                pos = frame.open + 1;
            } else {
                --depth;
                ++pos;
            }
            break;
        }
        case Op::Literal:
            AppendLiteral(out.field(), item);
            ++pos;
            break;
        case Op::Blanks:
            out.blanks(item.repeat);
            ++pos;
            break;
        case Op::Slash:
            for (int k = 0; k < item.repeat; ++k) out.endRecord();
            ++pos;
            break;
        case Op::Data:
            for (int k = 0; k < item.repeat; ++k) {
                if (next == count) {  // the first descriptor without a value ends the output
                    out.endRecord();
                    return;
                }
                WriteField(out.field(), item, values[next], next);
                ++next;
            }
            ++pos;
            break;
        }
    }
    out.endRecord();
}

// Renders into `out`; on an error `out` is left as it was.
void RenderInto(std::string& out, std::string_view editList, const EditArg* values, std::size_t count,
                std::vector<std::size_t>* ends) {
    const std::size_t mark = out.size();
    try {
        std::unique_ptr<CompiledList> owned;
        const CompiledList& list = Compiled(editList, owned);
        RecordWriter writer(out, ends);
        Run(list, values, count, writer);
    } catch (...) {
        out.resize(mark);
        throw;
    }
}

}  // namespace

LayoutStore::LayoutStore() : lists_(std::make_unique<Lists>()), previous_(tCurrentStore) { tCurrentStore = lists_.get(); }

LayoutStore::~LayoutStore() { tCurrentStore = previous_; }

void EditInto(std::string& out, std::string_view editList, const EditArg* values, std::size_t count) {
    RenderInto(out, editList, values, count, nullptr);
}

std::vector<std::string> EditRecords(std::string_view editList, const std::vector<EditArg>& values) {
    std::string text;
    std::vector<std::size_t> ends;
    RenderInto(text, editList, values.data(), values.size(), &ends);
    std::vector<std::string> records;
    records.reserve(ends.size());
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        records.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return records;
}

std::string Edit(std::string_view editList, std::initializer_list<EditArg> values) {
    std::string text;
    RenderInto(text, editList, values.begin(), values.size(), nullptr);
    text.pop_back();  // the line end of the last record
    return text;
}

std::string FormatI(long long v, int w, int m) {
    std::string out;
    AppendI(out, v, w, m);
    return out;
}

std::string FormatF(double v, int w, int d) {
    std::string out;
    AppendF(out, v, w, d);
    return out;
}

std::string FormatE(double v, int w, int d, int e, char letter) {
    std::string out;
    AppendE(out, v, w, d, e, letter);
    return out;
}

std::string FormatA(std::string_view text, int w) {
    std::string out;
    AppendA(out, text, w);
    return out;
}

std::string FormatL(bool v, int w) {
    std::string out;
    AppendL(out, v, w);
    return out;
}

namespace {

// The shortest form of a real that needs at most nine significant digits,
// exactly as std::to_chars writes it (the shorter of the fixed and the
// exponent form, fixed on a tie; "1e+20", "0.001", "1.2345e-07").  The
// nearest n-digit decimal, for n = 1, 2, …, is the shortest one that reads
// back to the value once it does: a decimal of at most 15 digits times an
// exact power of ten reads back in one correctly rounded operation.  False
// when that is not settled within nine digits; the caller then uses
// std::to_chars.
bool AppendShortReal(std::string& out, double v) {
    if (!std::isfinite(v)) return false;
    if (v == 0.0) {
        out.append(std::signbit(v) ? "-0" : "0");
        return true;
    }
    const double magnitude = std::fabs(v);
    // At a power of two the values that read back lie unevenly about it, and
    // the nearest decimal need not be the shortest.
    if ((std::bit_cast<std::uint64_t>(magnitude) & ((std::uint64_t{1} << 52) - 1)) == 0) return false;
    std::array<char, 9> digits;
    int X = 0;
    int n = 1;
    for (;; ++n) {
        if (n > 9) return false;
        // Near a tie of two n-digit decimals, neither is within a rounding
        // error of the value: more digits are needed.
        const Digits found = ExponentDigits(magnitude, n, digits.data(), X);
        if (found == Digits::OutOfRange) return false;
        if (found == Digits::NearTie) continue;
        // digits x 10^(X - n), read back as a decimal would be.
        std::uint64_t D = 0;
        for (int i = 0; i < n; ++i) D = D * 10 + static_cast<std::uint64_t>(digits[static_cast<std::size_t>(i)] - '0');
        const int k = X - n;
        if (k > 22 || k < -22) return false;
        const double back = ScaleByPowerOfTen(static_cast<double>(D), k);
        if (back == magnitude) break;
    }
    while (n > 1 && digits[static_cast<std::size_t>(n - 1)] == '0') --n;

    // Lengths without the sign: d[.ddd]e±XX against the fixed form.
    const int E = X - 1;
    const int absE = E < 0 ? -E : E;
    const int scientific = n + (n > 1 ? 1 : 0) + 2 + (absE >= 100 ? 3 : 2);
    const int fixed = X <= 0 ? 2 - X + n : (X < n ? n + 1 : X);
    std::array<char, 48> text;  // fixed is shorter than scientific, at most 31
    char* p = text.data();
    if (v < 0) *p++ = '-';
    if (fixed <= scientific) {
        if (X <= 0) {
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -X; ++i) *p++ = '0';
            for (int i = 0; i < n; ++i) *p++ = digits[static_cast<std::size_t>(i)];
        } else {
            for (int i = 0; i < n; ++i) {
                if (i == X) *p++ = '.';
                *p++ = digits[static_cast<std::size_t>(i)];
            }
            for (int i = n; i < X; ++i) *p++ = '0';
        }
    } else {
        *p++ = digits[0];
        if (n > 1) {
            *p++ = '.';
            for (int i = 1; i < n; ++i) *p++ = digits[static_cast<std::size_t>(i)];
        }
        *p++ = 'e';
        *p++ = E < 0 ? '-' : '+';
        if (absE >= 100) *p++ = static_cast<char>('0' + absE / 100);
        *p++ = static_cast<char>('0' + absE / 10 % 10);
        *p++ = static_cast<char>('0' + absE % 10);
    }
    out.append(text.data(), p);
    return true;
}

}  // namespace

void AppendFreeLine(std::string& out, const EditArg* values, std::size_t count) {
    std::array<char, 40> buffer{};
    for (std::size_t k = 0; k < count; ++k) {
        const EditArg& value = values[k];
        out.push_back(' ');
        switch (value.kind()) {
        case EditArg::Kind::Integer: {
            const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.integer());
            out.append(buffer.data(), r.ptr);
            break;
        }
        case EditArg::Kind::Real: {
            // Shortest digits that read back to the same double.
            const std::size_t start = out.size();
            if (!AppendShortReal(out, value.real())) {
                const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.real());
                out.append(buffer.data(), r.ptr);
            }
            const std::string_view text = std::string_view(out).substr(start);
            // "1" would read as an integer: make every real look like one.
            if (text.find_first_of(".en") == std::string_view::npos) out.append(".0");
            break;
        }
        case EditArg::Kind::Text:
            out.append(value.text());
            break;
        }
    }
}

std::string FreeLine(const std::vector<EditArg>& values) {
    std::string out;
    out.reserve(values.size() * 24);
    AppendFreeLine(out, values.data(), values.size());
    return out;
}

}  // namespace torvex::io

// The engine's free-format number parser against strtold: every token it
// accepts has the value strtold gives (to the nearest double), and every
// decimal number it refuses lies beyond the range of a double.
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "io/free_reader.h"

namespace {

// The token in strtold's own spelling: D and Q exponents as E, and the
// exponent without its letter (1.5+03) given one.  Empty when the token is
// not a plain decimal number.
std::string AsStrtold(std::string_view token) {
    std::string text;
    std::size_t i = 0;
    const auto digit = [&](std::size_t k) { return k < token.size() && token[k] >= '0' && token[k] <= '9'; };
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) text.push_back(token[i++]);
    std::size_t digits = 0;
    while (digit(i)) { text.push_back(token[i++]); ++digits; }
    if (i < token.size() && token[i] == '.') {
        text.push_back(token[i++]);
        while (digit(i)) { text.push_back(token[i++]); ++digits; }
    }
    if (digits == 0) return {};
    if (i == token.size()) return text;
    const char c = token[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') ++i;
    else if (c != '+' && c != '-') return {};
    text.push_back('e');
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) text.push_back(token[i++]);
    std::size_t exponent = 0;
    while (digit(i)) { text.push_back(token[i++]); ++exponent; }
    if (exponent == 0 || i != token.size()) return {};
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view token(reinterpret_cast<const char*>(data), size);
    double value = 0.0;
    bool outOfRange = false;
    const bool accepted = torvex::io::ParseFreeReal(token, value, &outOfRange);
    const std::string plain = AsStrtold(token);
    if (plain.empty()) {
        if (accepted) torvex::fuzz::Finding("accepted a token that is no number");
        return 0;
    }
    const long double exact = std::strtold(plain.c_str(), nullptr);
    const long double magnitude = std::fabs(exact);
    // Beyond the double range: rounds to an infinity.  Right at the edge the
    // two roundings may disagree, which either answer may take.
    const bool beyond = std::isinf(exact) || std::isinf(static_cast<double>(exact));
    const bool edge = magnitude > static_cast<long double>(DBL_MAX) && !std::isinf(exact);
    if (!accepted) {
        if (!beyond && !edge) torvex::fuzz::Finding("refused a number within range: " + plain);
        if (!outOfRange) torvex::fuzz::Finding("a number beyond range was not reported as such: " + plain);
        return 0;
    }
    if (beyond && !(edge && std::fabs(value) == DBL_MAX))
        torvex::fuzz::Finding("accepted a number beyond range: " + plain);
    if (!std::isfinite(value)) torvex::fuzz::Finding("accepted a non-finite value");
    // strtold rounds to 64 bits first; the double may then differ from the
    // correctly rounded one by one unit in the last place, never more.
    const double nearest = static_cast<double>(exact);
    if (value != nearest && std::nextafter(value, nearest) != nearest)
        torvex::fuzz::Finding("value differs from strtold: " + plain);
    // A genuinely tiny number may read as 0; nothing else may.
    if (value == 0.0 && exact != 0.0L && std::fabs(exact) >= static_cast<long double>(DBL_TRUE_MIN))
        torvex::fuzz::Finding("a number within range read as 0: " + plain);
    return 0;
}

/*
 * Evaluates a text formula to a long double and throws EAssignError with a kEval message when it
 * cannot. Evaluate makes an Evaluator, which fixes the locale decimal point. Expression then
 * strips blanks and replaces each innermost bracket pair with its recursively evaluated value,
 * written back as text. It splits the rest into operands and binary operators and reduces them in
 * precedence passes. Term reads each operand as a constant, a function prefix applied to the rest,
 * a factorial, a hexadecimal literal or a plain number, and EvaluateToDouble narrows the result to
 * double.
 */
#include "grid/expression.h"

#include "grid/number_format.h"

#include <QList>
#include <QStringList>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace torvex {
namespace {

using Real = long double;

// Function names in the order they are tried; the first prefix that matches
// wins. "cosec" stands before "cos" so a cosecant is never read as the cosine
// of a rest beginning with "ec"; every other longer name already precedes the
// shorter one it begins with.
enum class Function {
    ArcTanh, ArcTan, CoTan, Tanh, Tan, ArcCosh, ArcCos, Cosh, CoSec, Cos, Sec, ArcSinh, ArcSin, Sinh, Sin,
    Csc, Abs, Frac, Int, Ln, Round, Ceil, Floor, Log, Sqrt
};
struct FunctionName {
    const char* name;
    Function function;
};
// MatchFunction scans this array in order, so its order decides which name wins. The name string
// is also what an argument error reports.
constexpr FunctionName kFunctions[] = {
    {"arctanh", Function::ArcTanh}, {"arctan", Function::ArcTan}, {"cotan", Function::CoTan},
    {"tanh", Function::Tanh},       {"tan", Function::Tan},       {"arccosh", Function::ArcCosh},
    {"arccos", Function::ArcCos},   {"cosh", Function::Cosh},     {"cosec", Function::CoSec},
    {"cos", Function::Cos},         {"sec", Function::Sec},       {"arcsinh", Function::ArcSinh},
    {"arcsin", Function::ArcSin},   {"sinh", Function::Sinh},     {"sin", Function::Sin},
    {"csc", Function::Csc},         {"abs", Function::Abs},       {"frac", Function::Frac},
    {"int", Function::Int},         {"ln", Function::Ln},         {"round", Function::Round},
    {"ceil", Function::Ceil},       {"floor", Function::Floor},   {"log", Function::Log},
    {"sqrt", Function::Sqrt},
};

// Deep nesting ("sinsinsin...", "5!!!!") recurses once per level.
constexpr int kMaxDepth = 2000;

// Largest factorial argument whose result is a finite extended real.
constexpr Real kMaxFactorial = 1754;

// Every evaluation error leaves through these two throws. FailArgument puts the function name, or
// "^", into the argument message.
[[noreturn]] void Fail(const char* message) { throw EAssignError(QString::fromLatin1(message)); }
[[noreturn]] void FailArgument(const char* name) {
    throw EAssignError(QString::fromLatin1(kEvalInvalidArgument).arg(QLatin1String(name)));
}

// Names are stored in lower case, so callers must lower-case the text first. Returns null when no
// name is a prefix.
const FunctionName* MatchFunction(const QString& lowerText) {
    for (const FunctionName& f : kFunctions)
        if (lowerText.startsWith(QLatin1String(f.name))) return &f;
    return nullptr;
}

// True when text is one or more function names and nothing else, so a "-"
// after it is the sign of the function's argument.
bool IsFunctionNames(QString text) {
    text = text.toLower();
    if (text.isEmpty()) return false;
    while (!text.isEmpty()) {
        const FunctionName* f = MatchFunction(text);
        if (f == nullptr) return false;
        // Strips the matched name and matches the remainder again, so "sinsin" counts but "sinx"
        // does not.
        text.remove(0, int(qstrlen(f->name)));
    }
    return true;
}

class Evaluator {
public:
    // The decimal point is read once per evaluation and used for every Format and ParseNumber
    // call.
    Evaluator() : point_(LocaleDecimalPoint()) {}

    // depth counts recursion through both Expression and Term, so Guard stops runaway nesting of
    // brackets, functions or factorials alike.
    Real Expression(QString text, int depth) {
        Guard(depth);
        if (text.isEmpty()) Fail(kEvalBlank);
        text.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));

        // Parentheses, innermost first.
        for (;;) {
            // The first ")" and the last "(" before it always enclose a pair with no brackets
            // inside. A ")" with no "(" before it fails, but a "(" that is never closed stays in
            // the text.
            const int close = text.indexOf(QLatin1Char(')'));
            if (close < 0) break;
            const int open = text.lastIndexOf(QLatin1Char('('), close);
            if (open < 0) Fail(kEvalParentheses);
            CheckNeighbours(text, open, close);
            const Real inner = Expression(text.mid(open + 1, close - open - 1), depth + 1);
            // The substituted text may be negative or carry an exponent. Split's sign rules keep
            // "2*(0-3)", now "2*-3", reading -3 as one operand.
            text.replace(open, close - open + 1, Format(inner));
        }

        QStringList operands;
        QList<QChar> operators;
        Split(text, operands, operators);
        for (const QString& operand : operands)
            if (operand.isEmpty()) Fail(kEvalInvalidExpression);
        if (operands.size() != operators.size() + 1) Fail(kEvalInvalidExpression);

        // Precedence runs from "^" down to "=". Within a pass, operators reduce left to right, so
        // "8/4/2" is 1 and "2^3^2" is 64.
        static const char* const kPasses[] = {"^", "*/%&", "+-|", "="};
        for (const char* pass : kPasses) {
            int i = 0;
            while (i < operators.size()) {
                if (!QLatin1String(pass).contains(operators[i])) {
                    ++i;
                    continue;
                }
                const Real left = Term(operands[i], depth + 1);
                const Real right = Term(operands[i + 1], depth + 1);
                // The result replaces the left operand, and the operator and right operand are
                // dropped. i stays put so the new operand meets the next operator, and each step
                // rounds to 18 digits.
                operands[i] = Format(Apply(operators[i], left, right));
                operands.removeAt(i + 1);
                operators.removeAt(i);
            }
        }
        // When there were no operators, this single operand is the whole text.
        return Term(operands[0], depth + 1);
    }

private:
    static void Guard(int depth) {
        if (depth > kMaxDepth) Fail(kEvalTooComplex);
    }

    // A bracketed value is an operand of its own. Put in place of its
    // brackets beside a number, a letter or another bracket, it would
    // silently merge with them: "2(3+4)" would read as 27, "sin(0)5" as
    // sin 5, "(2)E(3)" as 2000. Before "(" may stand an operator, another
    // "(" or function names; after ")" an operator, ")" or "!".
    void CheckNeighbours(const QString& text, int open, int close) const {
        static const QString kOperators = QStringLiteral("^*/%+=|&-");
        // ends(i) tells whether position i closes off the token before it. In "2*sin(0)" the run
        // before "(" is "sin", which passes; in "2sin(0)" the run is "2sin", which fails.
        const auto ends = [&](int i) { return kOperators.contains(text[i]) || text[i] == QLatin1Char('('); };
        if (open > 0) {
            const QChar before = text[open - 1];
            bool fine = ends(open - 1);
            if (before.isLetter()) {
                int start = open - 1;
                while (start > 0 && !ends(start - 1)) --start;
                fine = IsFunctionNames(text.mid(start, open - start));
            }
            // The sign of an exponent: "2E-(3)" would read as 2E-3.
            if ((before == QLatin1Char('+') || before == QLatin1Char('-')) && open >= 3) {
                // In "2E-(3)" the sign sits at open-1, the E at open-2 and the digit or decimal
                // point at open-3.
                const QChar letter = text[open - 2], mantissa = text[open - 3];
                if ((letter == QLatin1Char('e') || letter == QLatin1Char('E')) &&
                    (mantissa.isDigit() || point_ == QString(mantissa)))
                    fine = false;
            }
            if (!fine) Fail(kEvalInvalidExpression);
        }
        // Only an operator, ")" or "!" may follow, so "(3)!" becomes the factorial "3!".
        if (close + 1 < text.size()) {
            const QChar after = text[close + 1];
            if (!kOperators.contains(after) && after != QLatin1Char(')') && after != QLatin1Char('!'))
                Fail(kEvalInvalidExpression);
        }
    }

    // Each intermediate result keeps 18 significant digits.
    QString Format(Real value) const { return FormatGeneral(value, 18, point_); }

    // A "-" is a sign when it is the first character, follows only function
    // names, or follows % & * + / = E ^ e | or another minus; otherwise it is
    // the subtraction operator.
    static void Split(const QString& text, QStringList& operands, QList<QChar>& operators) {
        static const QString kOperators = QStringLiteral("^*/%+=|&");
        // E and e are listed so that a substituted value such as "1E-5" stays one operand instead
        // of becoming a subtraction.
        static const QString kBeforeSign = QStringLiteral("%&*+/=E^e|-");
        QString current;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            bool isOperator = kOperators.contains(c);
            if (c == QLatin1Char('-')) {
                // In "5--3" the second minus follows a minus, so it is the sign of -3, giving 8.
                // In "sin-1", current is "sin", so the minus is the argument's sign.
                const bool sign = i == 0 || kBeforeSign.contains(text[i - 1]) || IsFunctionNames(current);
                isOperator = !sign;
            }
            if (!isOperator) {
                current += c;
                continue;
            }
            operands << current;
            operators << c;
            current.clear();
        }
        // Each operator is preceded by one operand and a final one is appended, so n operators
        // give n+1 operands, possibly empty, as in "2+".
        operands << current;
    }

    static Real Checked(Real value) {
        // Both infinities and NaN map to the out-of-range message.
        if (!std::isfinite(value)) Fail(kEvalOutOfRange);
        return value;
    }

    static std::int64_t ToInt64(Real value) {
        // Truncated toward zero; values beyond the 64-bit range are refused.
        constexpr Real kLimit = 9223372036854775808.0L;  // 2^63
        // The test is written negated so that NaN is refused as well. Truncation makes 7.9 into 7
        // and -7.9 into -7.
        if (!(value > -kLimit - 1 && value < kLimit)) Fail(kEvalOutOfRange);
        return static_cast<std::int64_t>(value);
    }

    static Real Apply(QChar op, Real a, Real b) {
        switch (op.toLatin1()) {
        case '^': {
            // A NaN comes from, for example, (-8)^0.5. An infinity comes either from a zero base
            // with a negative exponent, reported as division by zero, or from overflow such as
            // 10^5000.
            const Real r = std::pow(a, b);
            if (std::isnan(r)) FailArgument("^");
            if (std::isinf(r)) Fail(a == 0 ? kEvalDivisionByZero : kEvalOutOfRange);
            return r;
        }
        case '*': return Checked(a * b);
        case '/':
            if (b == 0) Fail(kEvalDivisionByZero);
            return Checked(a / b);
        case '%': {
            // 7.9%2 is 1, because the operands are truncated. The remainder takes the dividend's
            // sign, so -7%3 is -1 and 7%-3 is 1.
            const std::int64_t x = ToInt64(a);
            const std::int64_t y = ToInt64(b);
            if (y == 0) Fail(kEvalDivisionByZero);
            if (y == -1) return 0;  // avoids the overflow of INT64_MIN % -1
            return Real(x % y);
        }
        // Any nonzero operand counts as true. "=" compares the two values exactly, after each has
        // passed through 18-digit text.
        case '&': return (a != 0 && b != 0) ? 1 : 0;
        case '+': return Checked(a + b);
        case '-': return Checked(a - b);
        case '|': return (a != 0 || b != 0) ? 1 : 0;
        case '=': return a == b ? 1 : 0;
        default: Fail(kEvalInvalidExpression);
        }
    }

    // Trigonometric arguments are in radians. Domain checks before a call give the argument error,
    // the NaN test afterwards catches the rest, and Checked turns overflow such as cosh 20000 into
    // out of range.
    static Real ApplyFunction(const FunctionName& f, Real x) {
        Real r = 0;
        switch (f.function) {
        case Function::ArcTanh:
            // atanh is infinite at exactly 1 or -1, so only the open interval is accepted.
            if (!(std::fabs(x) < 1)) FailArgument(f.name);
            r = std::atanh(x);
            break;
        case Function::ArcTan: r = std::atan(x); break;
        case Function::CoTan: {
            const Real t = std::tan(x);
            // tan 0 is exactly zero, so cotan 0 fails. Near a pole a tiny nonzero value instead
            // gives a large result, or out of range if it overflows.
            if (t == 0) FailArgument(f.name);
            r = 1 / t;
            break;
        }
        case Function::Tanh: r = std::tanh(x); break;
        case Function::Tan: r = std::tan(x); break;
        case Function::ArcCosh:
            if (!(x >= 1)) FailArgument(f.name);
            r = std::acosh(x);
            break;
        case Function::ArcCos:
            if (!(std::fabs(x) <= 1)) FailArgument(f.name);
            r = std::acos(x);
            break;
        case Function::Cosh: r = std::cosh(x); break;
        case Function::Cos: r = std::cos(x); break;
        case Function::Sec: {
            const Real c = std::cos(x);
            if (c == 0) FailArgument(f.name);
            r = 1 / c;
            break;
        }
        case Function::ArcSinh: r = std::asinh(x); break;
        case Function::ArcSin:
            if (!(std::fabs(x) <= 1)) FailArgument(f.name);
            r = std::asin(x);
            break;
        case Function::Sinh: r = std::sinh(x); break;
        case Function::Sin: r = std::sin(x); break;
        case Function::CoSec:
        case Function::Csc: {
            const Real s = std::sin(x);
            if (s == 0) FailArgument(f.name);
            r = 1 / s;
            break;
        }
        case Function::Abs: r = std::fabs(x); break;
        // Both keep the sign: frac(-2.75) is -0.75 and int(-2.75) is -2.
        case Function::Frac: r = x - std::trunc(x); break;
        case Function::Int: r = std::trunc(x); break;
        case Function::Ln:
            if (!(x > 0)) FailArgument(f.name);
            r = std::log(x);
            break;
        case Function::Round: r = std::round(x); break;  // halves away from zero
        case Function::Ceil: r = std::ceil(x); break;
        case Function::Floor: r = std::floor(x); break;
        case Function::Log:
            if (!(x > 0)) FailArgument(f.name);
            r = std::log10(x);
            break;
        case Function::Sqrt:
            if (!(x >= 0)) FailArgument(f.name);
            r = std::sqrt(x);
            break;
        }
        if (std::isnan(r)) FailArgument(f.name);
        return Checked(r);
    }

    // Lower-casing accepts "PI", "E", "SIN" and "$FF". Minus signs collapse in pairs, so "--pi" is
    // pi and "---5" is -5.
    Real Term(QString term, int depth) {
        Guard(depth);
        term = term.toLower();
        while (term.contains(QLatin1String("--"))) term.replace(QLatin1String("--"), QString());

        if (term == QLatin1String("pi")) return std::numbers::pi_v<Real>;
        if (term == QLatin1String("-pi")) return -std::numbers::pi_v<Real>;
        if (term == QLatin1String("e")) return std::numbers::e_v<Real>;
        if (term == QLatin1String("-e")) return -std::numbers::e_v<Real>;

        // A function is matched before the factorial, so "sin3!" is sin(3!). The rest keeps its
        // own sign and nesting: "sin-1" is sin(-1) and "sinsin0" is sin(sin 0).
        if (const FunctionName* f = MatchFunction(term))
            return ApplyFunction(*f, Term(term.mid(int(qstrlen(f->name))), depth + 1));

        if (term.endsWith(QLatin1Char('!'))) {
            // The factorial works on the magnitude and restores the sign, so "-3!" is -6. "5!!" is
            // (5!)!, and NaN fails the integer test.
            const Real n = Term(term.chopped(1), depth + 1);
            if (n != std::trunc(n)) Fail(kEvalFactorial);
            const Real magnitude = std::fabs(n);
            if (magnitude > kMaxFactorial) Fail(kEvalOutOfRange);
            Real product = 1;
            for (Real k = 2; k <= magnitude; k += 1) product *= k;
            return n < 0 ? -product : product;
        }

        if (term.startsWith(QLatin1Char('$'))) {
            // Up to 16 hexadecimal digits, read as a 64-bit two's-complement integer.
            const QString digits = term.mid(1);
            // At most 16 digits means value never overflows, so the loop needs no check. Only
            // ASCII 0-9 and a-f count, and the cast turns "$ffffffffffffffff" into -1.
            if (digits.isEmpty() || digits.size() > 16) Fail(kEvalInvalidHex);
            std::uint64_t value = 0;
            for (QChar c : digits) {
                const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                              : (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? c.unicode() - 'a' + 10
                                                                                 : -1;
                if (d < 0) Fail(kEvalInvalidHex);
                value = value * 16 + std::uint64_t(d);
            }
            return Real(static_cast<std::int64_t>(value));
        }

        Real value = 0;
        // Overflow gets its own message. Everything else Term could not read falls through to the
        // invalid-characters error.
        switch (ParseNumber(term, point_, value)) {
        case NumberParse::Ok: return value;
        case NumberParse::OutOfRange: Fail(kEvalOutOfRange);
        case NumberParse::Invalid: break;
        }
        Fail(kEvalInvalidCharacters);
    }

    QString point_;
};

}  // namespace

// Each call starts at depth 0 with a fresh Evaluator, and so reads the current decimal point.
long double Evaluate(const QString& text) {
    Evaluator evaluator;
    return evaluator.Expression(text, 0);
}

double NearestDouble(long double value) {
    // Values up to half a unit in the last place above the largest double
    // still round to it (so its 18-digit text reads back).
    const long double largest = DBL_MAX;
    // The gap below DBL_MAX is 2^971, so halfUlp is 2^970. From DBL_MAX + 2^970 upward the result
    // is infinity; below that, the conversion yields DBL_MAX.
    const long double halfUlp = (largest - static_cast<long double>(std::nextafter(DBL_MAX, 0.0))) / 2;
    if (value >= largest + halfUlp) return std::numeric_limits<double>::infinity();
    if (value <= -(largest + halfUlp)) return -std::numeric_limits<double>::infinity();
    return static_cast<double>(value);
}

double EvaluateToDouble(const QString& text) {
    const double value = NearestDouble(Evaluate(text));
    // This rejects results such as 10^400, which are finite as long double but overflow double.
    if (std::isinf(value)) Fail(kEvalOutOfRange);
    return value;
}

}  // namespace torvex

// The entry-expression evaluator on any text, in the C locale and in a
// locale with a decimal comma: it returns a finite value or refuses the entry
// with one of its messages, and it never crashes, hangs or leaks.
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "grid/expression.h"

namespace {

void EvaluateIn(const QLocale& locale, const QString& text) {
    QLocale::setDefault(locale);
    try {
        const long double value = torvex::Evaluate(text);
        if (!std::isfinite(value)) torvex::fuzz::Finding("a non-finite value: " + text.toStdString());
    } catch (const EAssignError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    EvaluateIn(QLocale::c(), text);
    EvaluateIn(QLocale(QLocale::German, QLocale::Germany), text);
    return 0;
}

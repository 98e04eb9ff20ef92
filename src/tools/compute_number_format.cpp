// The general number format of Compute's results.
#include "tools/compute_number_format.h"

#include <charconv>
#include <cmath>

namespace zentrel {

QString formatGeneralNumber(double value, const QLocale& locale) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0"); // no "-0"; the evaluator never hands over a non-finite value
    // "%.15G" without the C library's locale: to_chars never writes a locale's separator.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer).toUpper();
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

} // namespace zentrel

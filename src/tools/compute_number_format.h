// The general number format of Compute's results: the shortest decimal form with at most 15
// significant digits, the locale's decimal separator, and exponent notation ("1E+20",
// "1.5E-05") from 1E+15 up and below 1E-04.
//   formatGeneralNumber(14) == "14"; formatGeneralNumber(2.5, QLocale(QLocale::Croatian)) == "2,5"
#pragma once

#include <QLocale>
#include <QString>

namespace zentrel {

QString formatGeneralNumber(double value, const QLocale& locale = QLocale());

} // namespace zentrel

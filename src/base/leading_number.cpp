// The leading-number rule.
#include "base/leading_number.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace zentrel {
namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitValue(QChar c, int radix) {
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    return v >= 0 && v < radix ? v : -1;
}

// "&H1F", "&O17": the digits after the prefix, as far as they go.
double radixNumber(QStringView text, qsizetype at, int radix) {
    double value = 0;
    for (; at < text.size(); ++at) {
        const int d = digitValue(text.at(at), radix);
        if (d < 0)
            break;
        value = value * radix + d;
    }
    return value;
}

} // namespace

double leadingNumber(QStringView text, LeadingNumberForm form) {
    const bool full = form == LeadingNumberForm::Full;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || (full && (text.at(i) == QLatin1Char('\t') ||
                                                                 text.at(i) == QLatin1Char('\n')))))
        ++i;
    if (full && i + 1 < n && text.at(i) == QLatin1Char('&')) {
        const QChar prefix = text.at(i + 1).toUpper();
        if (prefix == QLatin1Char('H'))
            return radixNumber(text, i + 2, 16);
        if (prefix == QLatin1Char('O'))
            return radixNumber(text, i + 2, 8);
        return 0;
    }

    // Gather the number's characters in the form from_chars reads (which ignores the locale).
    std::string number;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            number += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            number += char(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (i < n) {
        const QChar e = text.at(i).toUpper();
        if (e == QLatin1Char('E') || (full && e == QLatin1Char('D'))) {
            qsizetype j = i + 1;
            std::string exponent = "e";
            if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
                exponent += char(text.at(j++).unicode());
            const qsizetype firstDigit = j;
            while (j < n && isDigit(text.at(j)))
                exponent += char(text.at(j++).unicode());
            if (j > firstDigit)
                number += exponent;
        }
    }
    // strtod in the C locale reads the decimal point as "." whatever the user's locale, and
    // gives infinity or 0 for a number too large or too small to hold.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double value = strtod_l(number.c_str(), nullptr, cLocale);
    return value;
}

} // namespace zentrel

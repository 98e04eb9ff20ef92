// The leading-number rule: the number a text begins with, as number boxes and the numeric
// sort read it. Call leadingNumber(text) for a number box, or with LeadingNumberForm::Full
// for sort keys, which also take "&H"/"&O" prefixes and a "D" exponent.
#pragma once

#include <QStringView>

namespace zentrel {

enum class LeadingNumberForm {
    // Leading spaces skipped, then a sign, digits with at most one decimal point and an "E"
    // exponent, as far as they go.
    Plain,
    // As Plain, but Tabs and line feeds are skipped too, "D" also starts an exponent, and
    // "&H" (hexadecimal) and "&O" (octal) prefixes are read.
    Full,
};

// The value of the number at the start of `text`; 0 when it begins with no number. Reading
// stops at the first character that cannot continue the number. Values too large for a double
// become infinite.
double leadingNumber(QStringView text, LeadingNumberForm form = LeadingNumberForm::Plain);

} // namespace zentrel

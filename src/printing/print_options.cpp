// Reading and writing the Print section of the settings.
#include "printing/print_options.h"

#include "base/leading_number.h"
#include "settings/settings_store.h"

#include <QStringList>

#include <cmath>

namespace zentrel {

namespace {

using TextKey = Setting<SettingForm::Text>;
// Converts the Print section between stored text and PrintOptions, with margins passing through
// usableMargin in both directions. The two key tables run left, centre, right and share their
// index with the header and footer arrays, so their order must match. Writing compares the margins
// with what reading returns, so both halves have to agree on the format.
const TextKey* const headerKeys[] = {&keys::PrintLHeader, &keys::PrintCHeader, &keys::PrintRHeader};
const TextKey* const footerKeys[] = {&keys::PrintLFooter, &keys::PrintCFooter, &keys::PrintRFooter};

} // namespace

double usableMargin(double inches) {
    // NaN fails the comparison and also becomes one inch; 3 is kept, 3.01 gives 1.
    return inches > 0 && inches <= 3 ? inches : 1.0;
}

double marginFromText(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double value = leadingNumber(t);
    return std::isfinite(value) ? usableMargin(value) : 1.0;
}

PrintOptions readPrintOptions(const SettingsStore& s) {
    PrintOptions o;
    const QStringList margins = s.get(keys::PrintMargins).split(QLatin1Char('/'));
    double* targets[] = {&o.marginLeft, &o.marginRight, &o.marginTop, &o.marginBottom};
    // value(i) is an empty string past the end of a short list, so "0.5/2" sets left and right and
    // gives top and bottom one inch.
    for (int i = 0; i < 4; ++i)
        *targets[i] = marginFromText(margins.value(i));
    o.wrapLines = s.get(keys::PrintWrapLines);
    o.lineNumbers = s.get(keys::PrintLineNumbers);
    o.headerLine = s.get(keys::PrintHeaderLine);
    o.footerLine = s.get(keys::PrintFooterLine);
    o.headerFont = s.get(keys::PrintHeaderFont);
    for (int i = 0; i < 3; ++i) {
        o.header[i] = s.get(*headerKeys[i]).left(32);
        o.footer[i] = s.get(*footerKeys[i]).left(32);
    }
    return o;
}

QString marginText(double inches) {
    // Six significant digits without trailing zeros: 1.0 gives "1", 1.2345678 gives "1.23457".
    return QString::number(inches, 'g', 6);
}

QString marginsSetting(const PrintOptions& o) {
    QStringList parts;
    for (const double m : {o.marginLeft, o.marginRight, o.marginTop, o.marginBottom})
        parts << marginText(usableMargin(m));
    return parts.join(QLatin1Char('/'));
}

void writePrintOptions(SettingsStore& s, const PrintOptions& o) {
    // Must live until the function returns, so that the writes below go out as one save.
    const SettingsStore::Batch batch(s);
    s.writeChanged(keys::PrintWrapLines, o.wrapLines != 0 ? 1 : 0);
    s.writeChanged(keys::PrintLineNumbers, o.lineNumbers != 0 ? 1 : 0);
    s.writeChanged(keys::PrintHeaderLine, o.headerLine != 0 ? 1 : 0);
    s.writeChanged(keys::PrintFooterLine, o.footerLine != 0 ? 1 : 0);
    for (int i = 0; i < 3; ++i) {
        s.writeChanged(*headerKeys[i], o.header[i].trimmed());
        s.writeChanged(*footerKeys[i], o.footer[i].trimmed());
    }
    // A stored text that reads as the same four margins ("" is an inch each) stays as it is.
    const QString margins = marginsSetting(o);
    // Both sides are in normal form here, so a stored "0,5/0.5/1/1" equals "0.5/0.5/1/1" and is
    // not rewritten.
    if (marginsSetting(readPrintOptions(s)) != margins)
        s.write(keys::PrintMargins, margins);
    s.writeChanged(keys::PrintHeaderFont, o.headerFont.trimmed());
}

} // namespace zentrel

// Reading and writing the Print section of the settings.
#include "printing/print_options.h"

#include "settings/settings_store.h"

#include <QStringList>

namespace zentrel {

namespace {

using TextKey = Setting<SettingForm::Text>;
const TextKey* const headerKeys[] = {&keys::PrintLHeader, &keys::PrintCHeader, &keys::PrintRHeader};
const TextKey* const footerKeys[] = {&keys::PrintLFooter, &keys::PrintCFooter, &keys::PrintRFooter};

} // namespace

double usableMargin(double inches) {
    return inches > 0 && inches <= 3 ? inches : 1.0;
}

PrintOptions readPrintOptions(const SettingsStore& s) {
    PrintOptions o;
    const QStringList margins = s.get(keys::PrintMargins).split(QLatin1Char('/'));
    double* targets[] = {&o.marginLeft, &o.marginRight, &o.marginTop, &o.marginBottom};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double value = i < margins.size() ? margins.at(i).trimmed().toDouble(&ok) : 0;
        *targets[i] = ok ? usableMargin(value) : 1.0;
    }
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
    return QString::number(inches, 'g', 6);
}

QString marginsSetting(const PrintOptions& o) {
    QStringList parts;
    for (const double m : {o.marginLeft, o.marginRight, o.marginTop, o.marginBottom})
        parts << marginText(usableMargin(m));
    return parts.join(QLatin1Char('/'));
}

void writePrintOptions(SettingsStore& s, const PrintOptions& o) {
    const SettingsStore::Batch batch(s);
    s.write(keys::PrintWrapLines, o.wrapLines != 0 ? 1 : 0);
    s.write(keys::PrintLineNumbers, o.lineNumbers != 0 ? 1 : 0);
    s.write(keys::PrintHeaderLine, o.headerLine != 0 ? 1 : 0);
    s.write(keys::PrintFooterLine, o.footerLine != 0 ? 1 : 0);
    for (int i = 0; i < 3; ++i) {
        s.write(*headerKeys[i], o.header[i].trimmed());
        s.write(*footerKeys[i], o.footer[i].trimmed());
    }
    s.write(keys::PrintMargins, marginsSetting(o));
    s.write(keys::PrintHeaderFont, o.headerFont);
}

} // namespace zentrel

// Reading the Print section of the settings.
#include "printing/print_options.h"

#include "settings/settings_store.h"

#include <QStringList>

namespace zentrel {

PrintOptions readPrintOptions(const SettingsStore& s) {
    PrintOptions o;
    const QStringList margins = s.get(keys::PrintMargins).split(QLatin1Char('/'));
    double* targets[] = {&o.marginLeft, &o.marginRight, &o.marginTop, &o.marginBottom};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double value = i < margins.size() ? margins.at(i).trimmed().toDouble(&ok) : 0;
        *targets[i] = ok ? value : 1.0;
    }
    o.wrapLines = s.get(keys::PrintWrapLines);
    o.lineNumbers = s.get(keys::PrintLineNumbers);
    o.headerLine = s.get(keys::PrintHeaderLine);
    o.footerLine = s.get(keys::PrintFooterLine);
    o.headerFont = s.get(keys::PrintHeaderFont);
    using TextKey = Setting<SettingForm::Text>;
    const TextKey* header[] = {&keys::PrintLHeader, &keys::PrintCHeader, &keys::PrintRHeader};
    const TextKey* footer[] = {&keys::PrintLFooter, &keys::PrintCFooter, &keys::PrintRFooter};
    for (int i = 0; i < 3; ++i) {
        o.header[i] = s.get(*header[i]).left(32);
        o.footer[i] = s.get(*footer[i]).left(32);
    }
    return o;
}

} // namespace zentrel

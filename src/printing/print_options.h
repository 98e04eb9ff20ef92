// The Print section of the settings: margins, header and footer fields and lines, the header
// font, line numbers and wrapping, read when a print or a preview starts.
#pragma once

#include <QString>

namespace zentrel {

class SettingsStore;

struct PrintOptions {
    double marginLeft = 1, marginRight = 1, marginTop = 1, marginBottom = 1; // inches
    int wrapLines = 1;
    int lineNumbers = 0;
    int headerLine = 0;
    int footerLine = 0;
    QString headerFont;
    QString header[3]; // left, centre, right
    QString footer[3];
};

PrintOptions readPrintOptions(const SettingsStore& store);

} // namespace zentrel

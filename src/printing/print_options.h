// The Print section of the settings: margins, header and footer fields and lines, the header
// font, line numbers and wrapping, read when a print or a preview starts and written by the
// Printing page of the options.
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

// A margin takes more than nothing and at most three inches; anything else is one inch (the
// Printing page saves it so, and a hand-edited value is read so).
double usableMargin(double inches);

// A margin as a box or the Margins key holds it: its leading number (a decimal comma reads as
// a point), made usable.
double marginFromText(const QString& text);

PrintOptions readPrintOptions(const SettingsStore& store);

// The margins as the Margins key holds them: left, right, top and bottom joined by "/", each
// a usable margin in the shortest decimal form ("0.5/0.5/1/1").
QString marginsSetting(const PrintOptions& options);
// A margin box's text as the number it shows ("0.5", "1").
QString marginText(double inches);
// Writes the section in one save, each key only when its value changed; the header and footer
// texts without their outer spaces, the margins as marginsSetting gives them.
void writePrintOptions(SettingsStore& store, const PrintOptions& options);

} // namespace zentrel

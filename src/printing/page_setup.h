// The page a print run lays out: its geometry in twips from the Print margins and the paper,
// and the fonts of the text and of the header and footer.
//   PageGeometry g = pageGeometry(options, paperSizeInTwips);
//   PrintFonts fonts = printFonts(documentFont, options.headerFont);
#pragma once

#include "documents/textbox/rich_text_box.h"
#include "printing/print_options.h"

#include <QSizeF>

#include <optional>

namespace zentrel {

struct PageGeometry {
    double width = 0, height = 0;                    // W, H: the paper, from its top left corner
    double left = 0, right = 0, top = 0, bottom = 0; // L, R, T, B: the margins
    double textLeft = 0; // X0: where text lines begin (the line numbers stand left of it)

    double textRight() const { return width - right; }
    double bodyTop() const { return top + 360; } // the top of the first text line
    // A text line must end above this.
    double bodyLimit() const { return height - bottom - 360; }
};

// The margins rounded to whole twips; line numbers take one inch in front of the text.
PageGeometry pageGeometry(const PrintOptions& options, QSizeF paperTwips);

struct PrintFonts {
    TextFont body;   // the printed document's font: text and line numbers
    TextFont header; // header and footer
};

// The Print/HeaderFont setting "name, size": the name is the text before the first comma
// without its outer spaces, the size the number after the comma, rounded. nullopt when the
// setting is empty.
std::optional<TextFont> parseHeaderFont(const QString& setting);
// The setting of a header font: "name, size" ("Arial, 10"); the name alone without a size.
QString headerFontSetting(const QString& name, int size);

// The header and footer are in the header font (neither bold nor italic) when one is set,
// else in the document's font. A header font without a usable size takes the document's.
PrintFonts printFonts(const TextFont& documentFont, const QString& headerFontSetting);

} // namespace zentrel

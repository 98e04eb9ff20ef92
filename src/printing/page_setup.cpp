// Page geometry and fonts of a print run.
#include "printing/page_setup.h"

#include "base/leading_number.h"
#include "printing/text_measurer.h"

#include <cmath>

namespace zentrel {

namespace {
// Turns print options into page measures in twips and settles the fonts of a print run. The header
// font travels as one text, "name, size", which headerFontSetting writes and parseHeaderFont
// reads. printFonts fills whatever that text leaves out from the document font.
constexpr double MaxFontSize = 1000;
}

PageGeometry pageGeometry(const PrintOptions& options, QSizeF paperTwips) {
    auto twips = [](double inches) { return std::round(inches * TwipsPerInch); };
    PageGeometry g;
    g.width = paperTwips.width();
    g.height = paperTwips.height();
    g.left = twips(options.marginLeft);
    g.right = twips(options.marginRight);
    g.top = twips(options.marginTop);
    g.bottom = twips(options.marginBottom);
    // Line numbers are drawn at the left margin, so the words start one inch further in.
    g.textLeft = options.lineNumbers != 0 ? g.left + TwipsPerInch : g.left;
    return g;
}

std::optional<TextFont> parseHeaderFont(const QString& setting) {
    if (setting.trimmed().isEmpty())
        return std::nullopt;
    const qsizetype comma = setting.indexOf(QLatin1Char(','));
    TextFont font;
    font.name = setting.left(comma).trimmed(); // no comma: the whole text is the name
    // A size no font has (none, 0, a hand-edited 1e300) is left to the caller: 0.
    const double size = comma < 0 ? 0 : leadingNumber(QStringView(setting).mid(comma + 1));
    // The range is tested before the conversion, since a huge value would not fit an int; 9.5
    // gives 10.
    font.size = size >= 0.5 && size <= MaxFontSize ? int(std::lround(size)) : 0;
    return font;
}

QString headerFontSetting(const QString& name, int size) {
    return size > 0 ? name + QStringLiteral(", ") + QString::number(size) : name;
}

PrintFonts printFonts(const TextFont& documentFont, const QString& headerFontSetting) {
    // Both start as the document font, so an empty setting leaves the header identical to the
    // body.
    PrintFonts fonts{documentFont, documentFont};
    if (std::optional<TextFont> header = parseHeaderFont(headerFontSetting)) {
        if (header->size <= 0)
            header->size = documentFont.size;
        fonts.header = *header;
    }
    return fonts;
}

} // namespace zentrel

// How the page layout measures text: widths and line heights in twips (1440 per inch). The
// printer engine measures with the printer's own font metrics; tests use a fixed-width fake.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QString>

namespace zentrel {

inline constexpr double TwipsPerInch = 1440;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The advance of `text` drawn in `font`, in twips.
    virtual double width(const QString& text, const TextFont& font) const = 0;
    // The height of one line of `font` (the distance from one line's top to the next's).
    virtual double lineHeight(const TextFont& font) const = 0;
};

} // namespace zentrel

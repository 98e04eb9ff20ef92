// A fixed-width measurer for layout tests: every character of a font of size s is s × 10
// twips wide and its lines are s × 20 twips high (size 10: 100 by 200).
#pragma once

#include "printing/text_measurer.h"

namespace zentrel::test {

class FixedWidthMeasurer : public TextMeasurer {
public:
    double width(const QString& text, const TextFont& font) const override {
        return double(text.size()) * font.size * 10;
    }
    double lineHeight(const TextFont& font) const override { return font.size * 20.0; }
};

} // namespace zentrel::test

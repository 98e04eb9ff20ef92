// Text measured with the font metrics of a paint device (the printer, at its resolution), in
// twips, for the page layout; and the QFont of a document font.
#pragma once

#include "printing/text_measurer.h"

#include <QFont>
#include <QFontMetricsF>

#include <utility>
#include <vector>

class QPaintDevice;

namespace zentrel {

// The font at its point size; an empty name leaves the family to the system.
QFont printFont(const TextFont& font);

class DeviceTextMeasurer : public TextMeasurer {
public:
    // `device` must outlive the measurer; it need not be painted on.
    explicit DeviceTextMeasurer(const QPaintDevice& device);
    double width(const QString& text, const TextFont& font) const override;
    double lineHeight(const TextFont& font) const override;

private:
    const QFontMetricsF& metrics(const TextFont& font) const;

    const QPaintDevice& device_;
    double twipsPerPixel_;
    // A print run uses two fonts at most (text, header), so a short list does.
    mutable std::vector<std::pair<TextFont, QFontMetricsF>> metrics_;
};

} // namespace zentrel

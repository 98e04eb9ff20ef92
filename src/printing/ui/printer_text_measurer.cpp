// Measuring print text with a device's font metrics.
#include "printing/ui/printer_text_measurer.h"

#include <QPaintDevice>

namespace zentrel {

// Turns document fonts into QFonts and measures text with them on a device, giving twips. width()
// and lineHeight() both take their metrics from metrics(), which makes them once per font and
// keeps them, and scale the pixels by one factor fixed at construction. A size of zero or less
// becomes 12 points.
QFont printFont(const TextFont& font) {
    QFont f;
    if (!font.name.isEmpty())
        f.setFamily(font.name);
    f.setPointSizeF(font.size > 0 ? font.size : 12);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

DeviceTextMeasurer::DeviceTextMeasurer(const QPaintDevice& device)
    : device_(device), twipsPerPixel_(TwipsPerInch / device.logicalDpiX()) {}

const QFontMetricsF& DeviceTextMeasurer::metrics(const TextFont& font) const {
    for (const auto& [known, m] : metrics_)
        if (known.name == font.name && known.size == font.size && known.bold == font.bold &&
            known.italic == font.italic)
            return m;
    // Growing the vector can move its entries, so a returned reference holds only until the next
    // new font; the callers here use it at once.
    metrics_.emplace_back(font, QFontMetricsF(printFont(font), &device_));
    return metrics_.back().second;
}

double DeviceTextMeasurer::width(const QString& text, const TextFont& font) const {
    return metrics(font).horizontalAdvance(text) * twipsPerPixel_;
}

double DeviceTextMeasurer::lineHeight(const TextFont& font) const {
    return metrics(font).lineSpacing() * twipsPerPixel_;
}

} // namespace zentrel

// Painting a page of the print page model.
#include "printing/ui/page_painter.h"

#include "printing/page_layout.h"
#include "printing/ui/printer_text_measurer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace zentrel {

namespace {

// Turns a page's twip coordinates into device pixels with one factor for rules, text positions and
// font sizes, so each scale shows the same lines. Rules are drawn first, then the texts in page
// order, and the painter's state is restored at the end.
constexpr double RuleWidthTwips = 10; // half a point

// The font drawn `scale` pixels to the twip on `device`: a point is 20 twips.
QFont scaledFont(const TextFont& font, double scale, const QPaintDevice& device) {
    QFont f = printFont(font);
    // Points to twips to pixels, then back to points at the device's resolution. At 96 dpi and
    // 1/30 pixel per twip, 12 points are 240 twips, 8 pixels, so 6 points.
    f.setPointSizeF(f.pointSizeF() * 20 * scale * 72 / device.logicalDpiY());
    return f;
}

} // namespace

void drawPrintPage(QPainter& painter, const PageLayout& page, const PrintFonts& fonts,
                   double pixelsPerTwip) {
    QPaintDevice& device = *painter.device();
    const QFont body = scaledFont(fonts.body, pixelsPerTwip, device);
    const QFont header = scaledFont(fonts.header, pixelsPerTwip, device);
    const double bodyAscent = QFontMetricsF(body, &device).ascent();
    const double headerAscent = QFontMetricsF(header, &device).ascent();

    painter.save();
    // At least one pixel wide: at 1/30 pixel per twip the rule would be a third of a pixel.
    painter.setPen(QPen(Qt::black, std::max(1.0, RuleWidthTwips * pixelsPerTwip)));
    for (const QLineF& rule : page.rules)
        painter.drawLine(QLineF(rule.p1() * pixelsPerTwip, rule.p2() * pixelsPerTwip));
    PageFont current = PageFont::Body;
    painter.setFont(body);
    for (const PageText& t : page.texts) {
        if (t.font != current) {
            current = t.font;
            painter.setFont(current == PageFont::Body ? body : header);
        }
        // Text positions give the top of the line, while drawText takes the baseline, so the
        // ascent is added.
        const double ascent = current == PageFont::Body ? bodyAscent : headerAscent;
        painter.drawText(
            QPointF(t.position.x() * pixelsPerTwip, t.position.y() * pixelsPerTwip + ascent),
            t.text);
    }
    painter.restore();
}

} // namespace zentrel

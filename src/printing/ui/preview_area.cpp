// Drawing and scrolling the print preview's page.
#include "printing/ui/preview_area.h"

#include "printing/page_layout.h"
#include "printing/text_measurer.h"
#include "printing/ui/page_painter.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace zentrel {

namespace {

// Shows one page on a grey ground, scrolled when it is larger than the view and centred when it is
// not. New paper, a new zoom or a resize sets the scroll ranges through layOut, and each paint
// asks pageOrigin where the paper lies. Both work from pagePixels and the same gap, so a change to
// one needs the other. The page and fonts are held by pointer and must stay alive while they are
// set.
constexpr double EdgeGap = 360;     // twips between the view's edge and a page that scrolls
constexpr double ShadowOffset = 60; // twips the shadow lies right of and below the page
constexpr double SmallStep = 250;   // scroll steps, in twips of the screen
constexpr double LargeStep = 1500;
const QColor ViewGrey(0x80, 0x80, 0x80);
const QColor BoundaryGrey(0xc0, 0xc0, 0xc0);

} // namespace

PreviewArea::PreviewArea(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
}

void PreviewArea::setPage(const PageLayout* page, const PrintFonts* fonts,
                          const PageGeometry& geometry) {
    // Compared before geometry_ is overwritten. On the same paper layOut is skipped, so turning a
    // page keeps the scroll position.
    const bool paperChanged =
        geometry.width != geometry_.width || geometry.height != geometry_.height;
    page_ = page;
    fonts_ = fonts;
    geometry_ = geometry;
    if (paperChanged)
        layOut();
    viewport()->update();
}

void PreviewArea::setZoomDivisor(int divisor) {
    divisor_ = divisor == 1 ? 1 : 2;
    layOut();
    viewport()->update();
}

void PreviewArea::setBoundariesShown(bool shown) {
    boundaries_ = shown;
    viewport()->update();
}

double PreviewArea::pixelsPerTwip() const {
    // At 96 dpi divisor 1 gives 1/15 pixel per twip and divisor 2 gives 1/30.
    return logicalDpiX() / TwipsPerInch / divisor_;
}

// Leaves the zoom out, so gaps and scroll steps keep their size on screen: at 96 dpi the edge gap
// is 24 pixels at either zoom.
int PreviewArea::screenPixels(double screenTwips) const {
    return int(std::lround(screenTwips * logicalDpiX() / TwipsPerInch));
}

QSize PreviewArea::pagePixels() const {
    const double scale = pixelsPerTwip();
    return QSize(int(std::lround(geometry_.width * scale)),
                 int(std::lround(geometry_.height * scale)));
}

void PreviewArea::layOut() {
    const QSize page = pagePixels();
    const QSize view = viewport()->size();
    const int gap = screenPixels(EdgeGap);
    auto fit = [&](QScrollBar* bar, int pageSize, int viewSize) {
        bar->setSingleStep(screenPixels(SmallStep));
        bar->setPageStep(screenPixels(LargeStep));
        const bool scrolls = pageSize > viewSize;
        // The range has room for a gap at both ends. A page of 816 pixels in a view of 600 with a
        // gap of 24 scrolls from 0 to 264.
        bar->setRange(0, scrolls ? pageSize - viewSize + 2 * gap : 0);
        bar->setValue(0);
        bar->setEnabled(scrolls);
    };
    fit(horizontalScrollBar(), page.width(), view.width());
    fit(verticalScrollBar(), page.height(), view.height());
}

QPoint PreviewArea::pageOrigin() const {
    const QSize page = pagePixels();
    const QSize view = viewport()->size();
    const int gap = screenPixels(EdgeGap);
    auto place = [&](const QScrollBar* bar, int pageSize, int viewSize) {
        // With those numbers the page starts at 24 for value 0 and at -240 for value 264, where
        // its far edge is at 576, again 24 short of the view's. A page of 408 pixels is centred at
        // 96.
        return pageSize > viewSize ? gap - bar->value() : (viewSize - pageSize) / 2;
    };
    return QPoint(place(horizontalScrollBar(), page.width(), view.width()),
                  place(verticalScrollBar(), page.height(), view.height()));
}

void PreviewArea::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ViewGrey);
    const double scale = pixelsPerTwip();
    const QRect paper(pageOrigin(), pagePixels());
    const int shadow = int(std::lround(ShadowOffset * scale));
    painter.fillRect(paper.translated(shadow, shadow), Qt::black);
    painter.fillRect(paper, Qt::white);
    // From here the paper's corner is the origin, as drawPrintPage expects; the boundary rectangle
    // relies on it too.
    painter.translate(paper.topLeft());
    if (boundaries_) {
        const PageGeometry& g = geometry_;
        painter.setPen(QPen(BoundaryGrey, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(g.textLeft, g.bodyTop()) * scale,
                                QPointF(g.textRight(), g.bodyLimit()) * scale));
    }
    // Without a page or fonts the paper stays blank.
    if (page_ && fonts_)
        drawPrintPage(painter, *page_, *fonts_, scale);
}

void PreviewArea::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void PreviewArea::scrollContentsBy(int, int) {
    // The page is not a child widget to be moved, so the view is painted again and pageOrigin
    // reads the new bar values.
    viewport()->update();
}

void PreviewArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit contextMenuWanted(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PreviewArea::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu comes with the button's release, above.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit contextMenuWanted(viewport()->mapToGlobal(viewport()->rect().center()));
    // Accepted for the mouse as well, so the event does not go on to the parent widget.
    event->accept();
}

} // namespace zentrel

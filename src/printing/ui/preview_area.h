// The print preview's view: the grey area with one page on it, white with a black shadow, the
// text boundaries when they are shown, the page drawn by the printer's own drawing path at
// the zoom's scale; scroll bars when the page does not fit.
#pragma once

#include "printing/page_setup.h"

#include <QAbstractScrollArea>

namespace zentrel {

struct PageLayout;

class PreviewArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PreviewArea(QWidget* parent = nullptr);

    // The page to draw (it must stay while it is shown), with the fonts and paper it is laid
    // out for.
    void setPage(const PageLayout* page, const PrintFonts* fonts, const PageGeometry& geometry);
    // 1: the page at its size on paper; 2: half of it.
    void setZoomDivisor(int divisor);
    int zoomDivisor() const { return divisor_; }
    void setBoundariesShown(bool shown);
    bool boundariesShown() const { return boundaries_; }
    // Screen pixels to a twip of the paper at the zoom.
    double pixelsPerTwip() const;
    // Where the paper's top left corner is in the view, in pixels.
    QPoint pageOrigin() const;

signals:
    // The right mouse button was released over the view (the page or the grey around it), or
    // the keyboard's menu key was pressed.
    void contextMenuWanted(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Lays the view out again: a page larger than the view starts 360 twips from its edge and
    // scrolls; a smaller one is centred.
    void layOut();
    QSize pagePixels() const;
    int screenPixels(double screenTwips) const;

    const PageLayout* page_ = nullptr;
    const PrintFonts* fonts_ = nullptr;
    PageGeometry geometry_;
    int divisor_ = 2;
    bool boundaries_ = false;
};

} // namespace zentrel

// The main window's layout rules.
#include "app/window_layout.h"

#include <algorithm>
#include <cmath>

namespace zentrel {

// Turns drop points, window sizes and held keys into pane sides, sizes and rectangles. Nothing is
// stored, so each result depends on the arguments alone. The confine functions limit a sizer's
// position, and the drop functions turn a position into a pane size that is never negative.
PaneSide paneSideFromSetting(int librariesAlign) {
    return librariesAlign == 3 ? PaneSide::Left : PaneSide::Right;
}

int confineResourceSizer(int x, int windowWidth) {
    const int low = ResourceSizerMarginPixels;
    const int high = windowWidth - ResourceSizerMarginPixels;
    // Below 160 pixels the two margins overlap, and std::clamp must not be given a low above its
    // high. A window 100 wide gives 50.
    if (high < low)
        return windowWidth / 2;
    return std::clamp(x, low, high);
}

ResourcePanePlace dropResourceSizer(PaneSide side, int x, int windowWidth, int sizerWidth) {
    const int half = windowWidth / 2;
    PaneSide newSide = side;
    if (side == PaneSide::Right && x < half)
        newSide = PaneSide::Left;
    else if (side == PaneSide::Left && x > half)
        newSide = PaneSide::Right;
    // With a window of 1000 and a sizer of 4, a right pane dropped at 300 moves left and is 296
    // wide; dropped at 700 it stays and is also 296. Exactly at the middle the side is kept.
    const int width = newSide == PaneSide::Left ? x - sizerWidth : windowWidth - x - sizerWidth;
    return {newSide, std::max(width, 0)};
}

int confineResultsSizer(int y, int windowHeight) {
    const int low = windowHeight / 2;
    const int high = windowHeight - ResultsSizerBottomMarginPixels;
    // Happens when the window is lower than 200: at 150 the limits would be 75 and 50, so 75 is
    // used.
    if (high < low)
        return low;
    return std::clamp(y, low, high);
}

int droppedResultsHeight(int y, int windowHeight, int statusBarHeight, int sizerHeight) {
    return std::max(windowHeight - y - statusBarHeight - sizerHeight, 0);
}

int resizedPaneWidth(int paneWidth, int windowWidth) {
    return paneWidth > windowWidth / 2 ? windowWidth / 2 : paneWidth;
}

WidenMode widenModeFor(bool shift, bool ctrl, bool alt) {
    if (shift && !ctrl && !alt)
        return WidenMode::Height;
    if (ctrl && !shift && !alt)
        return WidenMode::Fill;
    // No key, or two or more together, means Width.
    return WidenMode::Width;
}

QRect widenedGeometry(const QRect& window, const QSize& inner, WidenMode mode) {
    switch (mode) {
    case WidenMode::Height:
        return QRect(window.left(), 0, window.width(), inner.height());
    case WidenMode::Fill:
        return QRect(QPoint(0, 0), inner);
    case WidenMode::Width:
        break;
    }
    return QRect(0, window.top(), inner.width(), window.height());
}

std::vector<QRect> cascadedGeometries(const QSize& area, int count, int step) {
    std::vector<QRect> places;
    if (count <= 0)
        return places;
    step = std::max(1, step);
    // Offsets may use up a third of the shorter side. For 900 by 600 and step 30 that is 6 steps,
    // so ten windows cycle after 7, each 720 by 420, and the eighth starts at the corner again.
    const int stepsThatFit = std::max(0, std::min(area.width(), area.height()) / 3 / step);
    const int cycle = std::min(count, stepsThatFit + 1);
    const QSize size(std::max(1, area.width() - (cycle - 1) * step),
                     std::max(1, area.height() - (cycle - 1) * step));
    for (int i = 0; i < count; ++i) {
        const int offset = (i % cycle) * step;
        places.emplace_back(QPoint(offset, offset), size);
    }
    return places;
}

// An inch has 1440 twips, so at 96 dpi 15 twips make one pixel.
int twipsToPixels(double twips, double dpi) {
    return int(std::lround(twips * dpi / 1440.0));
}

int pixelsToTwips(int pixels, double dpi) {
    return int(std::lround(pixels * 1440.0 / dpi));
}

} // namespace zentrel

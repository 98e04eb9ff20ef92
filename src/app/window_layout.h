// The main window's layout rules: the two pane sizers, the pane that may not be wider than half
// the window, Window > Widen and Window > Cascade. Pure arithmetic, in whatever unit the caller
// measures.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

namespace zentrel {

// The resource pane's side, with the numbers View/LibrariesAlign stores.
enum class PaneSide { Left = 3, Right = 4 };
PaneSide paneSideFromSetting(int librariesAlign); // 3 left, anything else right

// The sizer line keeps this far from the window's left and right edges while it is dragged.
inline constexpr int ResourceSizerMarginPixels = 80;
int confineResourceSizer(int x, int windowWidth);

struct ResourcePanePlace {
    PaneSide side;
    int width;
};
// The resource sizer dropped at x (from the window's left edge): past the middle the pane moves
// to the other side; either way the drop point becomes the pane's inner edge.
ResourcePanePlace dropResourceSizer(PaneSide side, int x, int windowWidth, int sizerWidth);

// The results sizer may be dragged from half the window's height to this far above its bottom.
inline constexpr int ResultsSizerBottomMarginPixels = 100;
int confineResultsSizer(int y, int windowHeight);
// The results pane's height when its sizer is dropped at y (from the window's top).
int droppedResultsHeight(int y, int windowHeight, int statusBarHeight, int sizerHeight);

// Main window Resize: a pane wider than half the window is narrowed to half of it.
int resizedPaneWidth(int paneWidth, int windowWidth);

// Window > Widen on the active document window: the plain form spans the width, Shift alone the
// height, Ctrl alone the whole inner area.
enum class WidenMode { Width, Height, Fill };
WidenMode widenModeFor(bool shift, bool ctrl, bool alt);
QRect widenedGeometry(const QRect& window, const QSize& inner, WidenMode mode);

// Window > Cascade of `count` windows over an area: each a step further down and right, all of
// one size that keeps the last of them inside the area and takes at least two thirds of it;
// more windows than that start again from the corner. First rectangle for the bottom window.
std::vector<QRect> cascadedGeometries(const QSize& area, int count, int step);

int twipsToPixels(double twips, double dpi);
int pixelsToTwips(int pixels, double dpi);

} // namespace zentrel

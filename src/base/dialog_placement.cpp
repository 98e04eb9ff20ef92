// Placement of dialogs when they open.
#include "base/dialog_placement.h"

namespace zentrel {

// Keeps a requested corner, or centres the dialog on the main window or screen.
QPoint dialogPosition(QSize dialog, const DialogPlacement& placement, QPoint requested) {
    if (requested.x() != 0 || requested.y() != 0)
        return requested;
    const QRect& around = placement.centerDialogs == 1 && placement.mainWindow.isValid()
                              ? placement.mainWindow
                              : placement.screen;
    // An area 800 wide at left 100 puts a 300 wide dialog at 100 + 250 = 350.
    return {around.left() + (around.width() - dialog.width()) / 2,
            around.top() + (around.height() - dialog.height()) / 2};
}

} // namespace zentrel

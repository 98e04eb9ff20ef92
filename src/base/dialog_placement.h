// Where a dialog opens: centred on the screen or on the main window, or at a given place.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zentrel {

struct DialogPlacement {
    int centerDialogs = 0; // View/CenterDialogs: 0 on the screen, 1 on the main window
    QRect screen;          // the screen's available area
    QRect mainWindow;      // the main window's frame
};

// The dialog's top-left corner. A requested position with either coordinate non-zero is
// taken as it is; otherwise the dialog is centred as placement says.
QPoint dialogPosition(QSize dialog, const DialogPlacement& placement, QPoint requested = {});

} // namespace zentrel

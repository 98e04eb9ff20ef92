// Toolbar pictures by image number, from the desktop's icon theme (Adwaita is installed with
// the program), with the style's own pictures where the theme has none; a disabled button
// shows the picture grey and light.
#pragma once

#include <QIcon>
#include <QStyle>

namespace zentrel {

QIcon toolbarIcon(int imageNumber);
// A picture of the theme by its name ("zoom-in"), for toolbars of other windows.
QIcon toolbarIcon(const char* themeName, QStyle::StandardPixmap fallback);

} // namespace zentrel

// The Selector and the Pasteboard in the running program: Window › Selector (Ctrl+F9) and
// Window › Pasteboard (Ctrl+F12) show or close them, their toolbar buttons stay pressed while
// they are shown, and start-up shows again those that were shown at the last exit.
#pragma once

namespace zentrel {

struct ProgramContext;

void installToolWindowsPartUi(ProgramContext& program);

} // namespace zentrel

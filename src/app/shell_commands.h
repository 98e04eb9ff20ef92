// The commands of the main window itself (Exit, the Window menu, the document's font, the tab
// strip's menu) and the pop-up menus' twins of other commands: their rows; the handlers are
// bound by app/ui. The commands of parts not built yet are in pendingCommandRows(), shown
// disabled until their part declares and binds them.
#pragma once

#include "commands/command_registry.h"

#include <span>
#include <vector>

namespace zentrel {

std::span<const CommandRow> shellCommandRows();
std::span<const CommandRow> pendingCommandRows();

// Every row of the program, in the order the parts declare them.
std::vector<std::span<const CommandRow>> allCommandRows();

} // namespace zentrel

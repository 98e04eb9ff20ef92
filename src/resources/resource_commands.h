// The resources pane's pop-up menus' commands: the library menu "Libs", the Projects menu and
// the Files menu. Their rows; the handlers are bound by the pane (resources/ui).
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> resourceCommandRows();

} // namespace zentrel

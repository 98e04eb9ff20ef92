// The XTras menu's own command: the XTra Manager (the XTras' submenus above it are menu items
// of their own, rebuilt from the active list).
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> xtrasCommandRows();

} // namespace zentrel

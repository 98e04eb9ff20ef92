// The Utilities menu's own commands: the five accessories and Quick Run (the user tools below
// them are menu items of their own, rebuilt with the list).
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> extensionsCommandRows();

} // namespace zentrel

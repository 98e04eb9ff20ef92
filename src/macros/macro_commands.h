// The Macros menu's commands and the toolbar's recording buttons: their rows. The recorder and
// player commands are bound by macros_part.cpp, the dialogs by macros/ui.
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> macroCommandRows();

} // namespace zentrel

// The Search menu's commands (Find, Find Next, Find Previous, Replace): their rows. The
// handlers open the dialogs and are bound by search/ui.
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> searchCommandRows();

} // namespace zentrel

// The commands that open the Preferences and Customize dialogs.
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> prefsCommandRows();

} // namespace zentrel

// The Search menu's Go To: its row (the dialog and the handler are editing/ui's).
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> goToCommandRows();

} // namespace zentrel

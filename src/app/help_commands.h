// The Help menu's rows: the help topics, Context Help, the home page and About.
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> helpCommandRows();

} // namespace zentrel

// The Window menu's Selector and Pasteboard items (each shows or closes its tool window).
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> toolWindowCommandRows();

} // namespace zentrel

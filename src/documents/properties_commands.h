// Options › Document properties and the tab strip menu's Document Properties: their rows (the
// dialog and the handlers are documents/ui's).
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> propertiesCommandRows();

} // namespace zentrel

// The command rows of Find in Files and of the results pane's pop-up menu.
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> findInFilesCommandRows();

} // namespace zentrel

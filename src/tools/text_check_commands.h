// The command rows of the text checks: Spell Check, Strip Tags, Compare, Ascii Code, Compute
// (and its replacing form for the document key table), Suggest, and View in browser on the
// document's pop-up menu. tools/ui/text_checks_part_ui.h binds them.
#pragma once

#include "commands/command_registry.h"

#include <span>

namespace zentrel {

std::span<const CommandRow> textCheckCommandRows();

} // namespace zentrel

// The external tools' widgets in the main window: the user tools' items at the end of the
// Utilities menu (rebuilt whenever the list changes), the Quick Run dialog behind its menu item
// and toolbar button, and the input box that answers "$Prompt(...)".
#pragma once

namespace zentrel {

struct ProgramContext;

// Installs the part (extensions_part.h) with its widgets; everything lives as long as the
// main window.
void installExtensionsPartUi(ProgramContext& program);

} // namespace zentrel

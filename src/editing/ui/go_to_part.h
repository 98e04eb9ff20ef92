// Search › Go To (Ctrl+G), its pop-up twin, the toolbar button and the status bar's position
// panel in the running program: the Go To dialog on the active document, the kind chosen last
// kept for the next opening in the same run.
#pragma once

namespace zentrel {

struct ProgramContext;

void installGoToPartUi(ProgramContext& program);

} // namespace zentrel

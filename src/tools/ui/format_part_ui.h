// Edit › Format in the running program: Ctrl+K, the menu item and the toolbar button show the
// modeless Format dialog (kept for the run), which opens Edit styles/tags and New Style; Repeat
// performs the kind-5 record.
#pragma once

namespace zentrel {

struct ProgramContext;

void installFormatPartUi(ProgramContext& program);

} // namespace zentrel

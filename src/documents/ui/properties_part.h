// Document properties and the cursor position in the running program: Options › Document
// properties (Alt+Enter) and the tab strip menu's Document Properties show the dialog for the
// active document or the tab's; the status bar's first panel shows where the caret is while
// View/ShowPosition is on, after every selection change, activation and wrap switch.
#pragma once

namespace zentrel {

struct ProgramContext;

void installPropertiesPartUi(ProgramContext& program);

} // namespace zentrel

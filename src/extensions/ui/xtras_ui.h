// The XTras in the main window: one submenu per active XTra at the top of the XTras menu
// (rebuilt at start-up and after the XTra Manager's Ok), each item running its command, the
// separator above "XTra Manager" while any submenu shows, and the XTra Manager itself.
#pragma once

namespace zentrel {

class ResultsList;
struct ProgramContext;

// Installs the part (xtras_part.h) with its widgets; `results` is the results pane's list the
// automation interface fills.
void installXtrasPartUi(ProgramContext& program, ResultsList& results);

} // namespace zentrel

// Installs the printing commands in the running program: File › Print (Ctrl+P, the toolbar's
// Print; with Shift held every open document) and the tab menu's Print through the print
// dialog, Print Preview, and Print Setup (the Printing options). One printer serves them all
// while the program runs, so the preview lays pages out for the printer last chosen.
#pragma once

namespace zentrel {

struct ProgramContext;

void installPrintingPartUi(ProgramContext& program);

} // namespace zentrel

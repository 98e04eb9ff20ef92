// Installs the printing commands in the running program: File › Print (Ctrl+P, the toolbar's
// Print; with Shift held every open document) and the tab menu's Print through the print
// dialog, and Print Preview. One printer serves them all while the program runs, so the
// preview lays pages out for the printer last chosen; Print Setup (the Printing options, shown
// by the Preferences part) sets it up through setUpPrinter.
#pragma once

class QWidget;

namespace zentrel {

struct ProgramContext;

void installPrintingPartUi(ProgramContext& program);

// The printer setup dialog on the program's printer, modal over `parent`.
void setUpPrinter(ProgramContext& program, QWidget* parent);

} // namespace zentrel

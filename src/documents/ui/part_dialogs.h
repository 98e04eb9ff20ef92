// What a part's modal dialog needs of the program: its placement and translation as every
// dialog has them, and a run that keeps the program busy while it is open.
//   MyDialog dialog(..., program.shell->dialogParent());
//   dialogLoad(&dialog, dialogContextOf(program));
//   const int result = execModal(dialog, program.busy);
#pragma once

#include "ui/dialog_helpers.h"

class QDialog;

namespace zentrel {

class BusyState;
struct ProgramContext;

// View/CenterDialogs read when a dialog is placed, the main window, and the selected library.
DialogContext dialogContextOf(const ProgramContext& program);

// QDialog::exec with the program marked busy meanwhile.
int execModal(QDialog& dialog, BusyState& busy);

} // namespace zentrel

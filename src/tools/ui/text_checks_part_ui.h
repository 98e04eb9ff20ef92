// The text checks' commands in the running program: Compute, Compare, Strip Tags, View in
// browser, Ascii Code, Suggest and Spell Check with their dialogs. Installed once:
//   installTextChecksPartUi(program);   // also installs the core part (tools/text_checks_part.h)
#pragma once

#include <functional>

class QWidget;

namespace zentrel {

struct ProgramContext;

void installTextChecksPartUi(ProgramContext& program);

// The spell check's "&Options": shows the spelling options modal over `over` and returns when
// they close; the run then takes the ignore options as saved. Given by the part that owns the
// Preferences dialog (above this one).
void setSpellingOptionsForm(ProgramContext& program, std::function<void(QWidget* over)> form);
// The Dictionary dialog on the user's spelling dictionary, modal over `over`.
void editUserSpellingDictionary(ProgramContext& program, QWidget* over);

} // namespace zentrel

// The text checks' commands in the running program: Compute, Compare, Strip Tags, View in
// browser, Ascii Code, Suggest and Spell Check with their dialogs. Installed once:
//   installTextChecksPartUi(program);   // also installs the core part (tools/text_checks_part.h)
#pragma once

namespace zentrel {

struct ProgramContext;

void installTextChecksPartUi(ProgramContext& program);

} // namespace zentrel

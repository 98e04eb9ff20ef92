// Help in the running program: F1 and the Help menu's topics in the help viewer, the search
// over the pages, Context Help (Ctrl+F1) on the word at the caret in the first user help
// file, the User Help submenu, the home page through the desktop and the About box.
#pragma once

namespace zentrel {

struct ProgramContext;

void installHelpPartUi(ProgramContext& program);

} // namespace zentrel

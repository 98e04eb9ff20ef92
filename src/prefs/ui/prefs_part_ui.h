// Options › Preferences (Ctrl+J and the toolbar) and Options › Customize.
#pragma once

namespace zentrel {

class MacrosPartUi;
struct ProgramContext;

// `macros` gives the Customize dialog its Macros tab.
void installPrefsPartUi(ProgramContext& program, MacrosPartUi& macros);

} // namespace zentrel

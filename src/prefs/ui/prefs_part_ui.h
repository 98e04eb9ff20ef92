// Options › Preferences (Ctrl+J and the toolbar) and Options › Customize.
#pragma once

namespace zentrel {

struct ProgramContext;

void installPrefsPartUi(ProgramContext& program);

} // namespace zentrel

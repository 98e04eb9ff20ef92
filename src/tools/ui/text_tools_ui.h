// The text tools in the running program: Tools › Convert, Sort and Rewrap Text (and their
// toolbar buttons) open their dialogs, Repeat and macro playback perform their records, and
// custom.cnv exists from start-up on. Installed once:
//   TextToolCommands& tools = installTextToolsPartUi(program);
//   tools.recordCommand = ...;   // the macro recorder's RecordCommand, when macros are there
#pragma once

namespace zentrel {

struct ProgramContext;
class TextToolCommands;

// The commands live as long as the main window.
TextToolCommands& installTextToolsPartUi(ProgramContext& program);

} // namespace zentrel

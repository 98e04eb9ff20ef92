// Indentation and auto correct in the running program: Edit › Increase and Decrease indent,
// Tools › Indent (its dialog, Repeat and macro playback of its record) and Tools › Auto
// Correct with the Exceptions dialog. Installed once:
//   IndentCommands& indent = installIndentPartUi(program);
//   indent.recordCommand = ...;   // the macro recorder's RecordCommand
#pragma once

namespace zentrel {

struct ProgramContext;
class IndentCommands;

// The commands live as long as the main window.
IndentCommands& installIndentPartUi(ProgramContext& program);

} // namespace zentrel

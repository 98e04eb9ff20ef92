// The Macros menu's commands and the toolbar's recording buttons.
#include "macros/macro_commands.h"

namespace zentrel {
namespace {

using R = Rule;

// Holds the fixed table of macro commands, each row with its caption, tag, shortcut and enabling
// rule as far as it has them, and hands it out as a span. The stop button has no command of its
// own: it runs the recording toggle's row by its id, so the two ids must stay equal.
constexpr CommandRow rows[] = {
    {.id = "mnuMacroRec",
     .caption = "&Start Recording",
     .tag = 380,
     .rule = R::MacroRecordToggle,
     .toolbarKey = "Start Recording"},
    {.id = "mnuMacroPauseRec",
     .caption = "&Pause Recording",
     .tag = 381,
     .rule = R::Recording,
     .toolbarKey = "Pause/Continue Recording"},
    {.id = "mnuMacroSave",
     .caption = "Sa&ve Current Macro...",
     .tag = 382,
     .rule = R::SavableMacro},
    {.id = "mnuMacroRunMultiple",
     .caption = "Run &Multiple...",
     .shortcut = "Ctrl+F7",
     .tag = 383,
     .rule = R::Document},
    {.id = "mnuMacroRunCurrent",
     .caption = "&Run current Macro",
     .shortcut = "Shift+F7",
     .tag = 384,
     .rule = R::PlayableMacro,
     .toolbarKey = "Run Current Macro"},
    {.id = "tbStopRecording",
     .rule = R::RecordingNotPaused,
     .toolbarKey = "Stop Recording",
     .runs = "mnuMacroRec"},
    {.id = "tbMacroDialog", .toolbarKey = "Macro Dialog"},
};

} // namespace

// The span points into the constant table above, which lives as long as the program, so callers
// may keep it.
std::span<const CommandRow> macroCommandRows() {
    return rows;
}

} // namespace zentrel

// The main window's own command rows, the pop-up twins, and the rows of parts to come.
#include "app/shell_commands.h"

#include "app/help_commands.h"
#include "base/text_catalogue.h"
#include "documents/document_commands.h"
#include "documents/file_associations.h"
#include "editing/editing_commands.h"
#include "editing/indent_commands.h"
#include "editing/tool_window_commands.h"
#include "extensions/extensions_commands.h"
#include "search/find_in_files_rows.h"
#include "search/search_command_rows.h"
#include "tools/format_commands.h"
#include "tools/text_tool_commands.h"

namespace zentrel {
namespace {

using R = Rule;

constexpr CommandRow shell[] = {
    {.id = "mnuFExit", .caption = "E&xit\tAlt+F4", .shortcut = "Alt+F4", .tag = 312},
    {.id = "mnuOFont", .caption = "&Font...", .tag = 390, .rule = R::Document},
    {.id = "mnuWResults",
     .caption = "&Results...",
     .shortcut = "Ctrl+F8",
     .tag = 420,
     .check = Check::ResultsShown,
     .toolbarKey = "Results"},
    {.id = "mnuWResource",
     .caption = "Resource &Tab...",
     .tag = 423,
     .check = Check::ResourcePaneShown,
     .toolbarKey = "Resource Tab"},
    {.id = "mnuWWiden", .caption = "&Widen", .tag = 424, .rule = R::NormalWindow},
    {.id = "mnuWCascade", .caption = "&Cascade", .tag = 425, .rule = R::Document},
    {.id = "mnuWTileH", .caption = "Tile &Horizontaly", .tag = 426, .rule = R::Document},
    {.id = "mnuWTileV", .caption = "Tile &Verticaly", .tag = 427, .rule = R::Document},
    {.id = "mnuWArrange", .caption = "&Arrange Icons", .tag = 428, .rule = R::Document},
    {.id = "mnuTabStyleTabs", .caption = "Tabs", .tag = 137, .check = Check::TabStyleTabs},
    {.id = "mnuTabStyleButtons", .caption = "Buttons", .tag = 138, .check = Check::TabStyleButtons},
    {.id = "mnuXUndo", .caption = "Undo", .tag = 14, .rule = R::CanUndo, .runs = "mnuUndo"},
    {.id = "mnuXCut", .caption = "Cut", .tag = 18, .rule = R::Selection, .runs = "mnuECut"},
    {.id = "mnuXCopy", .caption = "Copy", .tag = 19, .rule = R::Selection, .runs = "mnuECopy"},
    {.id = "mnuXPaste", .caption = "Paste", .tag = 22, .rule = R::Clipboard, .runs = "mnuEPaste"},
    {.id = "mnuXSWord",
     .caption = "Select Word",
     .tag = 114,
     .rule = R::Text,
     .runs = "mnuSelWord"},
    {.id = "mnuXSPara",
     .caption = "Select Para",
     .tag = 115,
     .rule = R::Text,
     .runs = "mnuSelPara"},
    {.id = "mnuXSAll",
     .caption = "Select All",
     .tag = 116,
     .rule = R::Text,
     .runs = "mnuESelectAll"},
    {.id = "mnuXFind", .caption = "Find...", .tag = 43, .rule = R::Document, .runs = "mnuSFind"},
    {.id = "mnuXReplace",
     .caption = "Replace...",
     .tag = 47,
     .rule = R::Document,
     .runs = "mnuReplace"},
    {.id = "mnuXGoTo", .caption = "Go To...", .tag = 48, .rule = R::Document, .runs = "mnuSGoTo"},
    {.id = "mnuXRunCurrent",
     .caption = "Run Current Macro",
     .tag = 77,
     .rule = R::NotRecording,
     .runs = "mnuMacroRunCurrent"},
    {.id = "mnuTabInfo",
     .caption = "Document Properties",
     .tag = 131,
     .rule = R::Document,
     .runs = "mnuInfo"},
    {.id = "mnuTabPrint", .caption = "Print", .tag = 132, .rule = R::Document, .runs = "mnuFPrint"},
};

// Commands of parts not built yet: shown in the menus, disabled.
constexpr CommandRow pending[] = {
    {.id = "mnuXView", .caption = "View in browser", .tag = 118, .rule = R::FilePath},
    {.id = "mnuFPrint",
     .caption = "&Print...",
     .shortcut = "Ctrl+P",
     .tag = 309,
     .rule = R::Document,
     .toolbarKey = "Print"},
    {.id = "mnuFPrintPreview",
     .caption = "Print Previe&w",
     .tag = 310,
     .rule = R::Document,
     .toolbarKey = "Print Preview"},
    {.id = "mnuFPrintSetup", .caption = "Print Set&up...", .tag = 311},
    {.id = "mnuSGoTo",
     .caption = "&Go To...",
     .shortcut = "Ctrl+G",
     .tag = 354,
     .rule = R::Document,
     .toolbarKey = "Go To"},
    {.id = "mnuTSpell",
     .caption = "&Spell Check",
     .shortcut = "F7",
     .tag = 360,
     .rule = R::Text,
     .toolbarKey = "Spell Check"},
    {.id = "mnuTStripTags",
     .caption = "Strip &Tags",
     .tag = 365,
     .rule = R::Text,
     .toolbarKey = "Strip Tags",
     .recordKind = command_kind::StripTags,
     .repeatCaption = text::RepeatStripTags},
    {.id = "mnuTCompare",
     .caption = "Co&mpare...",
     .tag = 366,
     .rule = R::TwoDocuments,
     .toolbarKey = "Compare"},
    {.id = "mnuTAscii",
     .caption = "&Ascii Code...",
     .tag = 367,
     .rule = R::Document,
     .toolbarKey = "Ascii code"},
    {.id = "mnuTCompute",
     .caption = "Com&pute\tCtrl+=",
     .shortcut = "Ctrl+=",
     .tag = 369,
     .rule = R::Selection,
     .toolbarKey = "Compute"},
    {.id = "mnuTSuggest",
     .caption = "Su&ggest",
     .tag = 370,
     .rule = R::Document,
     .toolbarKey = "Suggest"},
    {.id = "mnuMacroRec",
     .caption = "&Start Recording",
     .tag = 380,
     .rule = R::Document,
     .toolbarKey = "Start Recording"},
    {.id = "mnuMacroPauseRec",
     .caption = "&Pause Recording",
     .tag = 381,
     .rule = R::Recording,
     .toolbarKey = "Pause/Continue Recording"},
    {.id = "mnuMacroSave",
     .caption = "Sa&ve Current Macro...",
     .tag = 382,
     .rule = R::NotRecording},
    {.id = "mnuMacroRunMultiple",
     .caption = "Run &Multiple...",
     .tag = 383,
     .rule = R::NotRecording},
    {.id = "mnuMacroRunCurrent",
     .caption = "&Run current Macro",
     .tag = 384,
     .rule = R::NotRecording,
     .toolbarKey = "Run Current Macro"},
    {.id = "mnuInfo",
     .caption = "Document &properties...\tAlt+Enter",
     .shortcut = "Alt+Enter; Alt+Return",
     .tag = 392,
     .rule = R::Document},
    {.id = "mnuOPreferences",
     .caption = "P&references...",
     .tag = 393,
     .toolbarKey = "Preferences"},
    {.id = "mnuOCustomize", .caption = "&Customize...", .tag = 394, .toolbarKey = "Customize"},
    {.id = "mnuXtraManager",
     .caption = "XTra &Manager...",
     .tag = 410,
     .toolbarKey = "XTra Manager"},
    {.id = "tbStopRecording",
     .rule = R::Recording,
     .toolbarKey = "Stop Recording",
     .runs = "mnuMacroRec"},
    {.id = "tbMacroDialog", .toolbarKey = "Macro Dialog"},
};

} // namespace

std::span<const CommandRow> shellCommandRows() {
    return shell;
}

std::span<const CommandRow> pendingCommandRows() {
    return pending;
}

std::vector<std::span<const CommandRow>> allCommandRows() {
    return {
        documentCommandRows(),    editingCommandRows(),     searchCommandRows(),
        shellCommandRows(),       pendingCommandRows(),     textToolCommandRows(),
        extensionsCommandRows(),  findInFilesCommandRows(), indentCommandRows(),
        formatCommandRows(),      toolWindowCommandRows(),  helpCommandRows(),
        associationCommandRows(),
    };
}

} // namespace zentrel

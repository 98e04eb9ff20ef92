// The main window's own command rows, the pop-up twins, and the rows of parts to come.
#include "app/shell_commands.h"

#include "app/help_commands.h"
#include "base/text_catalogue.h"
#include "documents/document_commands.h"
#include "documents/file_associations.h"
#include "documents/properties_commands.h"
#include "editing/editing_commands.h"
#include "editing/go_to_commands.h"
#include "editing/indent_commands.h"
#include "editing/tool_window_commands.h"
#include "extensions/extensions_commands.h"
#include "extensions/xtras_commands.h"
#include "macros/macro_commands.h"
#include "prefs/prefs_commands.h"
#include "printing/printing_part.h"
#include "resources/resource_commands.h"
#include "search/find_in_files_rows.h"
#include "search/search_command_rows.h"
#include "tools/format_commands.h"
#include "tools/text_check_commands.h"
#include "tools/text_tool_commands.h"

namespace zentrel {
namespace {

using R = Rule;

// Each row ties a command id to its caption, tag and enabling rule; fields left out keep the
// defaults of CommandRow. The rows with runs stand in for another command: mnuXCut names mnuECut,
// yet has a caption, tag and rule of its own, so a change to the other row's rule has to be
// considered here too. The toolbarKey texts "Results" and "Resource Tab" are spelled exactly as in
// the toolbar's default lists and among the check buttons of parseToolbarList, and must stay so.
// The initializers have to follow the order in which CommandRow declares its fields.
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
     .shortcut = "Ctrl+F11",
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
     .rule = R::PlayableMacro,
     .runs = "mnuMacroRunCurrent"},
};

} // namespace

// The span refers to the constant table itself and copies nothing, so it stays valid for the whole
// run. Its length comes from the array, and a row added there is included without further change.
std::span<const CommandRow> shellCommandRows() {
    return shell;
}

// Commands of parts not built yet, shown in the menus, disabled: every part is built now.
std::span<const CommandRow> pendingCommandRows() {
    // An empty span: loops over it run zero times. allCommandRows() still lists this function, so
    // a row returned here would join the program's rows with no change there.
    return {};
}

// Each call builds a new vector, but its elements are only views of the rows, so every function
// called here must return rows that outlive the result. A new part needs its header included above
// and its function added to this list; otherwise its rows are missing from the result.
std::vector<std::span<const CommandRow>> allCommandRows() {
    // One rows function per line, so that parts landing together touch separate lines.
    return {
        documentCommandRows(),    //
        editingCommandRows(),     //
        searchCommandRows(),      //
        shellCommandRows(),       //
        pendingCommandRows(),     //
        textToolCommandRows(),    //
        extensionsCommandRows(),  //
        findInFilesCommandRows(), //
        indentCommandRows(),      //
        formatCommandRows(),      //
        resourceCommandRows(),    //
        macroCommandRows(),       //
        printingCommandRows(),    //
        textCheckCommandRows(),   //
        goToCommandRows(),        //
        propertiesCommandRows(),  //
        toolWindowCommandRows(),  //
        helpCommandRows(),        //
        associationCommandRows(), //
        xtrasCommandRows(),       //
        prefsCommandRows(),       //
    };
}

} // namespace zentrel

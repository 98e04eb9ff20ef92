// The command table of the main window.
#include "commands/command_table.h"

#include <array>

namespace zentrel {
namespace {

using R = Rule;

// name, caption, shortcut, tag, rule, toolbar key, macro keys, runs, checkable
const CommandEntry commands[] = {
    // File
    {"mnuFNew", "&New", "Ctrl+N", 301, R::Always, "New", "", ""},
    {"mnuFOpen", "&Open...", "Ctrl+O", 302, R::Always, "Open", "", ""},
    {"mnuFClose", "&Close", "", 303, R::Document, "Close", "", ""},
    {"mnuFCloseAll", "Close A&ll", "", 304, R::Document, "Close All", "", ""},
    {"mnuFSave", "&Save", "Ctrl+S", 305, R::Document, "Save", "", ""},
    {"mnuFSaveAs", "Save &As...", "", 306, R::Document, "Save As", "", ""},
    {"mnuFSaveAll", "Sa&ve All", "", 307, R::Document, "Save All", "", ""},
    {"mnuFFindInFiles", "F&ind (in) Files...", "", 308, R::Always, "Find In Files", "", ""},
    {"mnuFPrint", "&Print...", "Ctrl+P", 309, R::Document, "Print", "", ""},
    {"mnuFPrintPreview", "Print Previe&w", "", 310, R::Document, "Print Preview", "", ""},
    {"mnuFPrintSetup", "Print Set&up...", "", 311, R::Always, "", "", ""},
    {"mnuFExit", "E&xit\tAlt+F4", "Alt+F4", 312, R::Always, "", "", ""},
    // Edit
    {"mnuUndo", "&Undo", "Ctrl+Z", 320, R::CanUndo, "Undo", "", ""},
    {"mnuRedo", "&Redo", "Ctrl+Y; Ctrl+Shift+Z", 321, R::CanRedo, "Redo", "", ""},
    {"mnuEClear", "Clear Undo &buffer", "", 322, R::CanUndoOrRedo, "", "", ""},
    {"mnuRepeat", "Repeat", "", 323, R::Repeatable, "Repeat", "", ""},
    {"mnuECut", "Cu&t", "Ctrl+X", 324, R::Selection, "Cut", "^x", ""},
    {"mnuECopy", "&Copy", "Ctrl+C", 325, R::Selection, "Copy", "^c", ""},
    {"mnuCopyTo", "C&opy To...", "", 326, R::Selection, "", "", ""},
    {"mnuEAddTo", "Copy &Append", "", 327, R::Selection, "", "", ""},
    {"mnuEPaste", "&Paste", "Ctrl+V", 328, R::Clipboard, "Paste", "", ""},
    {"mnuIncIndent", "&Increase indent", "Ctrl+I", 329, R::Text, "Increase Indent", "", ""},
    {"mnuDecIndent", "&Decrease indent\tCtrl+Shift+I", "Ctrl+Shift+I", 330, R::Text,
     "Decrease Indent", "", ""},
    {"mnuInsertFileName", "File &name", "", 331, R::FilePath, "", "", ""},
    {"mnuInsertFile", "&File...", "", 332, R::Document, "", "", ""},
    {"mnuInsertTime", "&Time", "Ctrl+F5", 333, R::Document, "", "", ""},
    {"mnuInsertShortDate", "&Short Date", "", 334, R::Document, "", "", ""},
    {"mnuInsertLongDate", "&Long Date", "", 335, R::Document, "", "", ""},
    {"mnuSelWord", "&Word", "Ctrl+W", 336, R::Text, "", "", ""},
    {"mnuSelPara", "&Para      \tCtrl+Alt+P", "Ctrl+Alt+P; Shift+Alt+P", 337, R::Text, "", "", ""},
    {"mnuESelectAll", "&All", "Ctrl+A", 338, R::Text, "", "", ""},
    {"mnuAllCaps", "&Uppercase      ", "Ctrl+U", 339, R::Selection, "Uppercase", "^u", ""},
    {"mnuFirstCap", "&Capitalize", "Ctrl+B", 340, R::Selection, "Capitalize", "^b", ""},
    {"mnuAllSmall", "&Lowercase", "Ctrl+L", 341, R::Selection, "Lowercase", "^l", ""},
    {"mnuInvertCase", "&Invert case", "", 342, R::Selection, "", "", ""},
    {"mnuTranspose", "&Swap Letters", "Ctrl+D", 343, R::TextNoSelection, "", "", ""},
    {"mnuEFormat", "For&mat...", "", 344, R::Text, "Format", "", ""},
    // Search
    {"mnuSFind", "&Find...", "Ctrl+F", 350, R::Document, "Find", "", ""},
    {"mnuSFindPrev", "Find &Previous", "F2", 351, R::Document, "", "", ""},
    {"mnuSFindNext", "Find &Next", "F3", 352, R::Document, "", "", ""},
    {"mnuReplace", "&Replace...", "Ctrl+H", 353, R::Document, "Replace", "", ""},
    {"mnuSGoTo", "&Go To...", "Ctrl+G", 354, R::Document, "Go To", "", ""},
    {"mnuSShowCaret", "&Show Caret", "", 355, R::Document, "", "", ""},
    // Tools
    {"mnuTSpell", "&Spell Check", "F7", 360, R::Text, "Spell Check", "", ""},
    {"mnuTIndent", "&Indent...", "", 361, R::Text, "", "", ""},
    {"mnuTSort", "S&ort...", "", 362, R::Text, "Sort", "", ""},
    {"mnuTRewrap", "&Rewrap Text...", "", 363, R::Text, "Rewrap Text", "", ""},
    {"mnuTConvert", "&Convert...", "", 364, R::Text, "Convert", "", ""},
    {"mnuTStripTags", "Strip &Tags", "", 365, R::Text, "Strip Tags", "", ""},
    {"mnuTCompare", "Co&mpare...", "", 366, R::TwoDocuments, "Compare", "", ""},
    {"mnuTAscii", "&Ascii Code...", "", 367, R::Document, "Ascii code", "", ""},
    {"mnuTAutoCorrect", "A&uto Correct...", "", 368, R::Always, "", "", ""},
    {"mnuTCompute", "Com&pute\tCtrl+=", "Ctrl+=", 369, R::Selection, "Compute", "", ""},
    {"mnuTSuggest", "Su&ggest", "", 370, R::Document, "Suggest", "", ""},
    // Macros
    {"mnuMacroRec", "&Start Recording", "", 380, R::Document, "Start Recording", "", ""},
    {"mnuMacroPauseRec", "&Pause Recording", "", 381, R::Recording, "Pause/Continue Recording", "",
     ""},
    {"mnuMacroSave", "Sa&ve Current Macro...", "", 382, R::NotRecording, "", "", ""},
    {"mnuMacroRunMultiple", "Run &Multiple...", "", 383, R::NotRecording, "", "", ""},
    {"mnuMacroRunCurrent", "&Run current Macro", "", 384, R::NotRecording, "Run Current Macro", "",
     ""},
    // Options
    {"mnuOFont", "&Font...", "", 390, R::Document, "", "", ""},
    {"mnuOWrap", "&Wrap long lines", "", 391, R::Document, "Wrap Long Lines", "", "", true},
    {"mnuInfo", "Document &properties...\tAlt+Enter", "Alt+Enter; Alt+Return", 392, R::Document, "",
     "", ""},
    {"mnuOPreferences", "P&references...", "", 393, R::Always, "Preferences", "", ""},
    {"mnuOCustomize", "&Customize...", "", 394, R::Always, "Customize", "", ""},
    // Utilities
    {"mnuUtilClipView", "Clipboard &Viewer", "", 400, R::Always, "", "", ""},
    {"mnuUtilCharMap", "&Character Map", "", 401, R::Always, "", "", ""},
    {"mnuUtilsControl", "Control &Panel", "", 402, R::Always, "", "", ""},
    {"mnuUtilsExplorer", "&Explorer", "", 403, R::Always, "", "", ""},
    {"mnuUCalc", "C&alculator", "", 404, R::Always, "", "", ""},
    {"mnuUQuickRun", "&Quick Run...", "", 405, R::Always, "Quick Run", "", ""},
    // XTras
    {"mnuXtraManager", "XTra &Manager...", "", 410, R::Always, "XTra Manager", "", ""},
    // Window
    {"mnuWResults", "&Results...", "", 420, R::Always, "Results", "", "", true},
    {"mnuWSelector", "&Selector...", "", 421, R::Always, "Selector", "", "", true},
    {"mnuWPasteboard", "&Pasteboard...", "", 422, R::Always, "Pasteboard", "", "", true},
    {"mnuWResource", "Resource &Tab...", "", 423, R::Always, "Resource Tab", "", "", true},
    {"mnuWWiden", "&Widen", "", 424, R::NormalWindow, "", "", ""},
    {"mnuWCascade", "&Cascade", "", 425, R::Document, "", "", ""},
    {"mnuWTileH", "Tile &Horizontaly", "", 426, R::Document, "", "", ""},
    {"mnuWTileV", "Tile &Verticaly", "", 427, R::Document, "", "", ""},
    {"mnuWArrange", "&Arrange Icons", "", 428, R::Document, "", "", ""},
    // Help
    {"mnuHContents", "&Contents", "F1", 430, R::Always, "", "", ""},
    {"mnuHHowTo", "&How to...", "", 431, R::Always, "", "", ""},
    {"mnuHKeyboard", "&Keyboard", "", 432, R::Always, "", "", ""},
    {"mnuHSearch", "&Search for Help On...", "", 433, R::Always, "", "", ""},
    {"mnuHContext", "Conte&xt Help", "", 434, R::UserHelp, "", "", ""},
    {"mnuHSupport", "&Technical Support", "", 435, R::Always, "", "", ""},
    {"mnuHHome", "Home pa&ge", "", 436, R::Always, "", "", ""},
    {"mnuHAbout", "&About...", "", 437, R::Always, "", "", ""},
    // Buttons without a menu item of their own
    {"tbDelete", "", "", 0, R::Selection, "Delete", "{DEL}", ""},
    {"tbStopRecording", "", "", 0, R::Recording, "Stop Recording", "", "mnuMacroRec"},
    {"tbMacroDialog", "", "", 0, R::Always, "Macro Dialog", "", ""},
    // The document's right-button menu
    {"mnuXUndo", "Undo", "", 14, R::CanUndo, "", "", "mnuUndo"},
    {"mnuXCut", "Cut", "", 18, R::Selection, "", "", "mnuECut"},
    {"mnuXCopy", "Copy", "", 19, R::Selection, "", "", "mnuECopy"},
    {"mnuXPaste", "Paste", "", 22, R::Clipboard, "", "", "mnuEPaste"},
    {"mnuXSWord", "Select Word", "", 114, R::Text, "", "", "mnuSelWord"},
    {"mnuXSPara", "Select Para", "", 115, R::Text, "", "", "mnuSelPara"},
    {"mnuXSAll", "Select All", "", 116, R::Text, "", "", "mnuESelectAll"},
    {"mnuXFind", "Find...", "", 43, R::Document, "", "", "mnuSFind"},
    {"mnuXReplace", "Replace...", "", 47, R::Document, "", "", "mnuReplace"},
    {"mnuXGoTo", "Go To...", "", 48, R::Document, "", "", "mnuSGoTo"},
    {"mnuXRunCurrent", "Run Current Macro", "", 77, R::NotRecording, "", "", "mnuMacroRunCurrent"},
    {"mnuXView", "View in browser", "", 118, R::FilePath, "", "", ""},
    // The document tab strip's menu
    {"mnuTabInfo", "Document Properties", "", 131, R::Document, "", "", "mnuInfo"},
    {"mnuTabPrint", "Print", "", 132, R::Document, "", "", "mnuFPrint"},
    {"mnuTabClose", "Close", "", 133, R::Document, "", "", ""},
    {"mnuTabCloseAll", "Close All", "", 134, R::Document, "", "", "mnuFCloseAll"},
    {"mnuTabStyleTabs", "Tabs", "", 137, R::Always, "", "", "", true},
    {"mnuTabStyleButtons", "Buttons", "", 138, R::Always, "", "", "", true},
};

// The strings in an item list tie the two tables together: each is "-", the name of a row in
// commands, or the name of another entry in this vector. A submenu such as mnuFFavorites is
// therefore an entry of its own, not nested data. The compiler checks no spelling here; a name in
// neither table makes both findCommand and findMenu return null. An entry's rule stands apart from
// its items' rules: mnuTools needs a document although its item mnuTAutoCorrect is Always. An
// empty list, as in mnuHUserHelp, is valid and declares no fixed items.
const std::vector<MenuEntry> menus = {
    {"mnuFile",
     "&File",
     290,
     R::Always,
     {"mnuFNew", "mnuFOpen", "mnuFClose", "mnuFCloseAll", "-", "mnuFSave", "mnuFSaveAs",
      "mnuFSaveAll", "-", "mnuFFindInFiles", "mnuFFavorites", "-", "mnuFPrint", "mnuFPrintPreview",
      "mnuFPrintSetup", "-", "mnuFExit"}},
    {"mnuEdit",
     "&Edit",
     291,
     R::Document,
     {"mnuUndo",    "mnuRedo",        "mnuEClear",    "mnuRepeat", "-",
      "mnuECut",    "mnuECopy",       "mnuCopyTo",    "mnuEAddTo", "mnuEPaste",
      "-",          "mnuIncIndent",   "mnuDecIndent", "-",         "mnuEInsert",
      "mnuESelect", "mnuEChangeCase", "mnuTranspose", "-",         "mnuEFormat"}},
    {"mnuSearch",
     "&Search",
     292,
     R::Document,
     {"mnuSFind", "mnuSFindPrev", "mnuSFindNext", "mnuReplace", "-", "mnuSGoTo", "mnuSShowCaret"}},
    {"mnuTools",
     "&Tools",
     293,
     R::Document,
     {"mnuTSpell", "-", "mnuTIndent", "mnuTSort", "mnuTRewrap", "mnuTConvert", "mnuTStripTags", "-",
      "mnuTCompare", "mnuTAscii", "mnuTAutoCorrect", "mnuTCompute", "mnuTSuggest"}},
    {"mnuMacro",
     "&Macros",
     294,
     R::Document,
     {"mnuMacroRec", "mnuMacroPauseRec", "-", "mnuMacroSave", "mnuMacroRunMultiple", "-",
      "mnuMacroRunCurrent"}},
    {"mnuOptions",
     "&Options",
     295,
     R::Always,
     {"mnuOFont", "mnuOWrap", "mnuInfo", "-", "mnuOPreferences", "mnuOCustomize"}},
    {"mnuUtils",
     "&Utilities",
     296,
     R::Always,
     {"mnuUtilClipView", "mnuUtilCharMap", "mnuUtilsControl", "mnuUtilsExplorer", "mnuUCalc", "-",
      "mnuUQuickRun"}},
    {"mnuXtras", "&XTras", 297, R::Always, {"mnuXtraManager"}},
    {"mnuWindow",
     "&Window",
     298,
     R::Document,
     {"mnuWResults", "mnuWSelector", "mnuWPasteboard", "mnuWResource", "mnuWWiden", "-",
      "mnuWCascade", "mnuWTileH", "mnuWTileV", "mnuWArrange"}},
    {"mnuHelp",
     "&Help",
     299,
     R::Always,
     {"mnuHContents", "mnuHHowTo", "mnuHKeyboard", "mnuHSearch", "mnuHContext", "-", "mnuHSupport",
      "mnuHHome", "mnuHUserHelp", "-", "mnuHAbout"}},
    // Submenus
    {"mnuFFavorites", "Favo&rites", 313, R::Always, {}},
    {"mnuEInsert",
     "I&nsert",
     345,
     R::Document,
     {"mnuInsertFileName", "mnuInsertFile", "mnuInsertTime", "mnuInsertShortDate",
      "mnuInsertLongDate"}},
    {"mnuESelect", "S&elect", 346, R::Text, {"mnuSelWord", "mnuSelPara", "mnuESelectAll"}},
    {"mnuEChangeCase",
     "C&hange Case",
     347,
     R::Selection,
     {"mnuAllCaps", "mnuFirstCap", "mnuAllSmall", "mnuInvertCase"}},
    {"mnuHUserHelp", "&User Help", 438, R::UserHelp, {}},
    // Pop-up menus
    {"mnuXRight",
     "Right Button",
     0,
     R::Always,
     {"mnuXUndo", "-", "mnuXCut", "mnuXCopy", "mnuXPaste", "-", "mnuXSWord", "mnuXSPara",
      "mnuXSAll", "-", "mnuXFind", "mnuXReplace", "mnuXGoTo", "-", "mnuXRunCurrent", "-",
      "mnuXView"}},
    {"mnuTabs",
     "Tabs",
     0,
     R::Always,
     {"mnuTabInfo", "mnuTabPrint", "-", "mnuTabClose", "mnuTabCloseAll", "-", "mnuTabStyle"}},
    {"mnuTabStyle", "Style", 139, R::Always, {"mnuTabStyleTabs", "mnuTabStyleButtons"}},
};

// Kept apart from menus because that vector also holds the submenus and pop-up menus, which are
// not part of the bar. Each name here has an entry in menus, so findMenu resolves it. Renaming a
// bar menu means changing both places, and a new one needs an entry there as well as its name
// here.
const std::vector<const char*> mainMenus = {"mnuFile",   "mnuEdit",    "mnuSearch", "mnuTools",
                                            "mnuMacro",  "mnuOptions", "mnuUtils",  "mnuXtras",
                                            "mnuWindow", "mnuHelp"};

} // namespace

// The span looks straight at the static array and copies nothing, so it and pointers to its rows
// stay valid for the whole run. Its length comes from the array type: a row added to commands is
// included without a count to update.
std::span<const CommandEntry> commandTable() {
    return commands;
}
// Hands out the one shared vector, which is const and so never reallocates; pointers from findMenu
// stay good while the program runs. Unlike the plain array of commands, the vectors are filled
// during start-up, so a static initialiser in another source file must not depend on them being
// ready.
const std::vector<MenuEntry>& menuTable() {
    return menus;
}
// Gives names only. A caller gets the caption, rule and items of each by passing the name to
// findMenu, and the same start-up condition holds as for menuTable.
const std::vector<const char*>& mainMenuNames() {
    return mainMenus;
}

// Searches the rows in order and returns the first whose name matches exactly, including upper and
// lower case. Names must therefore stay unique, since a second row with the same name could never
// be reached. The result points into the table and is not to be deleted. An empty name finds
// nothing, as no row has one.
const CommandEntry* findCommand(const QString& name) {
    // The loop variable has to be a reference: the function returns its address, which must be
    // that of the table row and not of a copy that ends with the loop.
    for (const CommandEntry& c : commands)
        if (name == QLatin1String(c.name))
            return &c;
    // Null is an ordinary answer when walking a menu's items: "-" and submenu names such as
    // mnuEInsert are not rows of commands, so the caller has to test for them.
    return nullptr;
}

// Matches the toolbar key, not the name or caption, and the match is exact: "Ascii code" finds
// mnuTAscii while "Ascii Code", as its caption spells it, finds nothing. toolbarChangesFor uses
// the same key texts, so a changed key has to be changed there too.
const CommandEntry* findToolbarCommand(const QString& key) {
    // Many rows have "" as their key. Without this test an empty key would match the first of
    // them, mnuFPrintSetup, and a button without a key would pass for that command.
    if (key.isEmpty())
        return nullptr;
    // The rows starting with "tb" are searched as well, so "Delete" is found at tbDelete although
    // no menu item carries that key.
    for (const CommandEntry& c : commands)
        if (key == QLatin1String(c.toolbarKey))
            return &c;
    return nullptr;
}

// Covers bar menus, submenus and pop-up menus alike, since they share one vector. It is the
// counterpart of findCommand for item names: in the list of mnuTabs, "mnuTabStyle" is found here
// and "mnuTabInfo" only by findCommand.
const MenuEntry* findMenu(const QString& name) {
    // Again a reference, so that the returned address is that of the entry inside menus.
    for (const MenuEntry& m : menus)
        if (name == QLatin1String(m.name))
            return &m;
    // Also reached for "-" and for every command name, so null does not by itself mean that the
    // item is wrong.
    return nullptr;
}

// Lets several entries share one handler: mnuXCut gives "mnuECut", while mnuTabClose, whose runs
// is empty, gives its own name. Only the handler is shared. The entry keeps its own rule, so
// tbStopRecording is enabled by Recording although it runs mnuMacroRec, whose rule is Document.
QString handlerName(const CommandEntry& command) {
    // Looks at the first character to tell an empty text, so runs must be "" and never a null
    // pointer. The name is followed one step only: runs has to name the command that owns the
    // handler, not another entry that passes it on.
    return QLatin1String(*command.runs ? command.runs : command.name);
}

// Splits the shortcut text at semicolons and keeps the order, which matters because the first one
// is shown in the menu. "Ctrl+Y; Ctrl+Shift+Z" splits into "Ctrl+Y" and " Ctrl+Shift+Z", and
// trimming removes the blank before the second. As ";" is the separator, a shortcut on the
// semicolon key cannot be written as that character in the table.
QStringList commandShortcuts(const CommandEntry& command) {
    QStringList keys;
    // Splitting "" still yields one empty piece. The test below drops it, so a command without a
    // shortcut gets an empty list instead of a list with one blank key; a stray semicolon at the
    // end is harmless for the same reason.
    for (const QString& key : QString::fromLatin1(command.shortcut).split(QLatin1Char(';')))
        if (!key.trimmed().isEmpty())
            keys << key.trimmed();
    // May be empty, so a caller must check before it takes the first entry as the shown key.
    return keys;
}

} // namespace zentrel

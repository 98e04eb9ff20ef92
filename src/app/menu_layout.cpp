// The menus of the main window.
#include "app/menu_layout.h"

namespace zentrel {
namespace {

using R = Rule;

// An entry holds a name, a caption, a tag, a rule and the ids of its items in display order, with
// "-" between groups. An item id that is also the name of an entry stands for a submenu: mnuEdit
// lists mnuEInsert, whose own entry further down holds five insert commands, and mnuTabs reaches
// mnuTabStyle the same way. Two entries, mnuFFavorites and mnuHUserHelp, have no fixed items.
// Where the tag is 0, interfaceCatalogue leaves the caption out of the translatable texts.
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
     {"mnuOFont", "mnuOWrap", "mnuInfo", "-", "mnuOPreferences", "mnuOCustomize",
      "mnuOAssociations"}},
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
    {"mnuLibraries",
     "Libs",
     0,
     R::Always,
     {"mnuLibInsert", "mnuLibCopy", "-", "mnuLibNewEntry", "mnuLibEditEntry", "mnuLibDeleteEntry",
      "-", "mnuLibNewLib", "mnuLibEditLib", "mnuLibDeleteLib", "-", "mnuLibReload"}},
    {"mnuProject",
     "&Projects",
     0,
     R::Always,
     {"mnuProjectOpen", "mnuProjectInsert", "mnuProjectOpenAllInFolder", "-", "mnuProjectRefresh",
      "-", "mnuProjectClose", "mnuProjectEdit", "mnuProjectDelete", "-", "mnuProjectNew"}},
    {"mnuResFiles",
     "Files",
     0,
     R::Always,
     {"mnuResFilesOpen", "mnuResFilesInsert", "-", "mnuResFilesCopyTo", "mnuResFilesMoveTo",
      "mnuResFilesDelete", "mnuResFilesRename", "-", "mnuResFilesRefresh"}},
    {"mnuResults", "Results", 0, R::Always, {"mnuResultsClear", "mnuResultsHide"}},
};

// The top-level menus only, in the same order as their entries at the head of the table; submenus
// and pop-up menus are left out. The names are plain strings that the compiler can't match up, so
// a new top-level menu needs both an entry above and its name here, spelled alike.
const std::vector<const char*> mainMenus = {"mnuFile",   "mnuEdit",    "mnuSearch", "mnuTools",
                                            "mnuMacro",  "mnuOptions", "mnuUtils",  "mnuXtras",
                                            "mnuWindow", "mnuHelp"};

} // namespace

// Returns the table itself, not a copy. It is filled during static initialization, so don't call
// this from the initializer of a global in another source file, which may run earlier.
const std::vector<MenuEntry>& menuTable() {
    return menus;
}
const std::vector<const char*>& mainMenuNames() {
    return mainMenus;
}

// Compares names exactly, case included, and returns a pointer into the constant table, so the
// caller must not free it and may keep it. Null means that the name has no menu of its own, which
// also tells commands from submenus: "mnuEInsert" finds its entry, while "mnuFNew" gives null.
const MenuEntry* findMenu(const QString& name) {
    for (const MenuEntry& m : menus)
        if (name == QLatin1String(m.name))
            return &m;
    return nullptr;
}

} // namespace zentrel

// Every menu item and toolbar button of the main window, declared once: name, caption,
// shortcut, language tag, enabling rule, toolbar key and what a recording macro gets.
// Menus, the toolbar, and later Customize and the macro recorder read this table; the widgets
// layer binds a handler to each name, and a command without a handler is shown disabled.
#pragma once

#include "commands/interface_state.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace zentrel {

struct CommandEntry {
    const char* name;    // menu item name ("mnuFNew"); toolbar-only buttons start with "tb"
    const char* caption; // English caption with its mnemonic
    // Portable key sequence texts separated by "; ", the first the one a menu shows; "" for
    // none. A key a caption shows after its tab is one of them.
    const char* shortcut;
    int tag; // caption id 5000 + tag; 0 for none
    Rule rule;
    const char* toolbarKey; // the toolbar button's key, "" when it has none
    const char* macroKeys;  // key string a recording macro gets from the button, "" none
    const char* runs;       // the command whose handler runs ("" = itself)
    bool checkable = false;
};

struct MenuEntry {
    const char* name;
    const char* caption;
    int tag;
    Rule rule;                      // the whole menu's enabling
    std::vector<const char*> items; // command names, submenu names, "-" for a separator
};

std::span<const CommandEntry> commandTable();
// The main menu bar's menus in order, then the submenus, then the pop-up menus.
const std::vector<MenuEntry>& menuTable();
const std::vector<const char*>& mainMenuNames();

const CommandEntry* findCommand(const QString& name);
const CommandEntry* findToolbarCommand(const QString& key);
const MenuEntry* findMenu(const QString& name);
// The command whose handler a table entry runs.
QString handlerName(const CommandEntry& command);
// The entry's shortcuts as key sequence texts, the shown one first.
QStringList commandShortcuts(const CommandEntry& command);

} // namespace zentrel

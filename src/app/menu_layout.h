// The menus of the main window: the menu bar's menus, their submenus and the pop-up menus,
// each a list of command ids (rows of the command registry), submenu names and separators.
#pragma once

#include "commands/interface_state.h"

#include <QString>

#include <vector>

namespace zentrel {

struct MenuEntry {
    const char* name;
    const char* caption;
    int tag;
    Rule rule;                      // the whole menu's enabling
    std::vector<const char*> items; // command ids, submenu names, "-" for a separator
};

// The menu bar's menus in order, then the submenus, then the pop-up menus.
const std::vector<MenuEntry>& menuTable();
const std::vector<const char*>& mainMenuNames();
const MenuEntry* findMenu(const QString& name);

} // namespace zentrel

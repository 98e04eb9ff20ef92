// The rows of Options › Preferences and Options › Customize.
#include "prefs/prefs_commands.h"

namespace zentrel {
namespace {

constexpr CommandRow rows[] = {
    {.id = "mnuOPreferences",
     .caption = "P&references...\tCtrl+J",
     .shortcut = "Ctrl+J",
     .tag = 393,
     .toolbarKey = "Preferences"},
    {.id = "mnuOCustomize", .caption = "&Customize...", .tag = 394, .toolbarKey = "Customize"},
};

} // namespace

std::span<const CommandRow> prefsCommandRows() {
    return rows;
}

} // namespace zentrel

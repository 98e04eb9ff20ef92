// The rows of the Help menu.
#include "app/help_commands.h"

namespace zentrel {
namespace {

// Holds the Help menu's commands as a fixed table and hands it out as a span over static storage,
// which stays valid for the whole run. The menu table's mnuHelp entry lists the same ids, so a
// renamed id must change in both.
constexpr CommandRow rows[] = {
    {.id = "mnuHContents", .caption = "&Contents", .shortcut = "F1", .tag = 430},
    {.id = "mnuHHowTo", .caption = "&How to...", .tag = 431},
    {.id = "mnuHKeyboard", .caption = "&Keyboard", .tag = 432},
    {.id = "mnuHSearch", .caption = "&Search for Help On...", .tag = 433},
    {.id = "mnuHContext",
     .caption = "Conte&xt Help",
     .shortcut = "Ctrl+F1",
     .tag = 434,
     .rule = Rule::UserHelp},
    {.id = "mnuHSupport", .caption = "&Technical Support", .tag = 435},
    {.id = "mnuHHome", .caption = "Home pa&ge", .tag = 436},
    {.id = "mnuHAbout", .caption = "&About...", .tag = 437},
};

} // namespace

std::span<const CommandRow> helpCommandRows() {
    return rows;
}

} // namespace zentrel

// The rows of the resources pane's pop-up menus.
#include "resources/resource_commands.h"

namespace zentrel {
namespace {

constexpr CommandRow rows[] = {
    // The library menu (right click on the entry list).
    {.id = "mnuLibInsert", .caption = "Insert", .tag = 127},
    {.id = "mnuLibCopy", .caption = "Copy", .tag = 120},
    {.id = "mnuLibNewEntry", .caption = "New Entry...", .tag = 128},
    {.id = "mnuLibEditEntry", .caption = "Edit Entry...", .tag = 123},
    {.id = "mnuLibDeleteEntry", .caption = "Delete Entry", .tag = 121},
    {.id = "mnuLibNewLib", .caption = "New Library...", .tag = 129},
    {.id = "mnuLibEditLib", .caption = "Edit Library...", .tag = 124},
    {.id = "mnuLibDeleteLib", .caption = "Delete Library", .tag = 122},
    {.id = "mnuLibReload", .caption = "Reload", .tag = 130},
    // The Projects menu (right click on the project selector or the project's file list).
    {.id = "mnuProjectOpen", .caption = "Open File", .tag = 215},
    {.id = "mnuProjectInsert", .caption = "Insert File", .tag = 216},
    {.id = "mnuProjectOpenAllInFolder", .caption = "Open all files in this folder", .tag = 217},
    {.id = "mnuProjectRefresh", .caption = "Refresh", .tag = 218},
    {.id = "mnuProjectClose", .caption = "Close Project", .tag = 219},
    {.id = "mnuProjectEdit", .caption = "Edit Project", .tag = 222},
    {.id = "mnuProjectDelete", .caption = "Delete Project", .tag = 220},
    {.id = "mnuProjectNew", .caption = "New Project", .tag = 221},
    // The Files menu (right click on the Files tab's file list).
    {.id = "mnuResFilesOpen", .caption = "Open", .tag = 200},
    {.id = "mnuResFilesInsert", .caption = "Insert", .tag = 201},
    {.id = "mnuResFilesCopyTo", .caption = "Copy To...", .tag = 202},
    {.id = "mnuResFilesMoveTo", .caption = "Move To...", .tag = 203},
    {.id = "mnuResFilesDelete", .caption = "Delete", .tag = 204},
    {.id = "mnuResFilesRename", .caption = "Rename", .tag = 205},
    {.id = "mnuResFilesRefresh", .caption = "Refresh", .tag = 206},
};

} // namespace

std::span<const CommandRow> resourceCommandRows() {
    return rows;
}

} // namespace zentrel

// The Utilities menu's command rows.
#include "extensions/extensions_commands.h"

namespace zentrel {
namespace {

// Supplies the menu's command rows as a view of a constant table that lives as long as the
// program; the first five ids must match those ExtensionsPart binds to its accessories.
constexpr CommandRow rows[] = {
    {.id = "mnuUtilClipView", .caption = "Clipboard &Viewer", .tag = 400},
    {.id = "mnuUtilCharMap", .caption = "&Character Map", .tag = 401},
    {.id = "mnuUtilsControl", .caption = "Control &Panel", .tag = 402},
    {.id = "mnuUtilsExplorer", .caption = "&Explorer", .tag = 403},
    {.id = "mnuUCalc", .caption = "C&alculator", .tag = 404},
    {.id = "mnuUQuickRun", .caption = "Quick &Run...", .tag = 405, .toolbarKey = "Quick Run"},
};

} // namespace

std::span<const CommandRow> extensionsCommandRows() {
    return rows;
}

} // namespace zentrel

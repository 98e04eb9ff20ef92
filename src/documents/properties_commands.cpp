// The Document properties commands' rows.
#include "documents/properties_commands.h"

namespace zentrel {
namespace {

constexpr CommandRow rows[] = {
    {.id = "mnuInfo",
     .caption = "Document &properties...\tAlt+Enter",
     .shortcut = "Alt+Enter; Alt+Return",
     .tag = 392,
     .rule = Rule::Document},
    // For the document of the tab the menu was opened on, not always the active one.
    {.id = "mnuTabInfo", .caption = "Document Properties", .tag = 131, .rule = Rule::Document},
};

} // namespace

std::span<const CommandRow> propertiesCommandRows() {
    return rows;
}

} // namespace zentrel

// The Go To command's row.
#include "editing/go_to_commands.h"

namespace zentrel {
namespace {

constexpr CommandRow rows[] = {
    {.id = "mnuSGoTo",
     .caption = "&Go To...",
     .shortcut = "Ctrl+G",
     .tag = 354,
     .rule = Rule::Document,
     .toolbarKey = "Go To"},
};

} // namespace

std::span<const CommandRow> goToCommandRows() {
    return rows;
}

} // namespace zentrel

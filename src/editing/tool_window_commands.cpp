// The rows of the Selector and Pasteboard toggles.
#include "editing/tool_window_commands.h"

namespace zentrel {
namespace {

// A fixed table of two command rows, handed out as a span; the array has static storage, so the
// span stays valid for the whole run.
constexpr CommandRow rows[] = {
    {.id = "mnuWSelector",
     .caption = "&Selector...",
     .shortcut = "Ctrl+F9",
     .tag = 421,
     .check = Check::SelectorShown,
     .toolbarKey = "Selector"},
    {.id = "mnuWPasteboard",
     .caption = "&Pasteboard...",
     .shortcut = "Ctrl+F12",
     .tag = 422,
     .check = Check::PasteboardShown,
     .toolbarKey = "Pasteboard"},
};

} // namespace

std::span<const CommandRow> toolWindowCommandRows() {
    return rows;
}

} // namespace zentrel

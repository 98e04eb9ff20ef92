// The XTras menu's command rows.
#include "extensions/xtras_commands.h"

namespace zentrel {
namespace {

constexpr CommandRow rows[] = {
    {.id = "mnuXtraManager",
     .caption = "XTra &Manager...",
     .tag = 410,
     .toolbarKey = "XTra Manager"},
};

} // namespace

std::span<const CommandRow> xtrasCommandRows() {
    return rows;
}

} // namespace zentrel

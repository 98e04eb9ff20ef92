// The Search menu's command rows.
#include "search/search_command_rows.h"

#include "base/text_catalogue.h"

namespace zentrel {
namespace {

using R = Rule;

// A compile-time table gives each command its id, caption, shortcut, tag and rule, and one
// function hands it out without copying. Only Find and Replace also carry a toolbar key and a
// record kind.
constexpr CommandRow rows[] = {
    {.id = "mnuSFind",
     .caption = "&Find...",
     .shortcut = "Ctrl+F",
     .tag = 350,
     .rule = R::Document,
     .toolbarKey = "Find",
     .recordKind = command_kind::Find},
    {.id = "mnuSFindPrev",
     .caption = "Find &Previous",
     .shortcut = "F2",
     .tag = 351,
     .rule = R::Document},
    {.id = "mnuSFindNext",
     .caption = "Find &Next",
     .shortcut = "F3",
     .tag = 352,
     .rule = R::Document},
    {.id = "mnuReplace",
     .caption = "&Replace...",
     .shortcut = "Ctrl+H",
     .tag = 353,
     .rule = R::Document,
     .toolbarKey = "Replace",
     .recordKind = command_kind::ReplaceAll,
     .repeatCaption = text::RepeatReplaceAll},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const CommandRow> searchCommandRows() {
    return rows;
}

} // namespace zentrel

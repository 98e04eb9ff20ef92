// The text checks' command rows.
#include "tools/text_check_commands.h"

#include "base/text_catalogue.h"

namespace zentrel {
namespace {

using R = Rule;

constexpr CommandRow rows[] = {
    {.id = "mnuTSpell",
     .caption = "&Spell Check",
     .tag = 360,
     .rule = R::Text,
     .toolbarKey = "Spell Check"},
    {.id = "mnuTStripTags",
     .caption = "Strip &Tags",
     .tag = 365,
     .rule = R::Text,
     .toolbarKey = "Strip Tags",
     .recordKind = command_kind::StripTags,
     .repeatCaption = text::RepeatStripTags},
    {.id = "mnuTCompare",
     .caption = "Co&mpare...",
     .tag = 366,
     .rule = R::TwoDocuments,
     .toolbarKey = "Compare"},
    {.id = "mnuTAscii",
     .caption = "&Ascii Code...",
     .tag = 367,
     .rule = R::Document,
     .toolbarKey = "Ascii code"},
    // With Shift held (the menu item, a Shift+click on the button, Ctrl+Shift+=) the result
    // replaces the expression.
    {.id = "mnuTCompute",
     .caption = "Com&pute\tCtrl+=",
     .shortcut = "Ctrl+=; Ctrl+Shift+=",
     .tag = 369,
     .rule = R::Selection,
     .toolbarKey = "Compute"},
    // What the document key table's Ctrl+Shift+= runs when the key reaches the text control
    // (a macro's keys played back): the result in place of the expression.
    {.id = "cmdComputeReplace", .rule = R::Selection},
    {.id = "mnuTSuggest",
     .caption = "Su&ggest",
     .shortcut = "Shift+F11",
     .tag = 370,
     .rule = R::Document,
     .toolbarKey = "Suggest"},
    {.id = "mnuXView", .caption = "View in browser", .tag = 118, .rule = R::FilePath},
};

} // namespace

std::span<const CommandRow> textCheckCommandRows() {
    return rows;
}

} // namespace zentrel

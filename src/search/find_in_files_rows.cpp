// The command rows of Find in Files and of the results pane's pop-up menu.
#include "search/find_in_files_rows.h"

namespace zentrel {
namespace {

constexpr CommandRow rows[] = {
    {.id = "mnuFFindInFiles",
     .caption = "F&ind (in) Files...",
     .tag = 308,
     .toolbarKey = "Find In Files"},
    {.id = "mnuResultsClear", .caption = "Clear", .tag = 230},
    {.id = "mnuResultsHide", .caption = "Close", .tag = 231},
};

} // namespace

std::span<const CommandRow> findInFilesCommandRows() {
    return rows;
}

} // namespace zentrel

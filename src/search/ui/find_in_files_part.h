// Find in Files in the running program: the File menu's command and its dialog, the search
// listed in the results pane as it runs, the pane's list with its pop-up menu, and opening a
// listed file at its match.
#pragma once

#include "search/ui/find_in_files_dialog.h"

namespace zentrel {

class ResultsList;
struct ProgramContext;
struct SearchHistories;

// The histories are the program's, read at start-up and written at shutdown; `projects` are
// what In Project offers (the Projects tab's). The results pane's list comes back, for the
// other parts that fill it.
ResultsList& installFindInFilesPartUi(ProgramContext& program, SearchHistories& histories,
                                      FindInFilesProjects projects = {});

} // namespace zentrel

// What a double-click (or Enter) on a results row does: the row's file comes forward (its own
// document when it is open already, else it is opened) and the match is selected in it.
//
//   if (const auto target = results.target(row))
//       if (!openResult(*target, session, files, host)) prompts.beep();
#pragma once

#include "search/results_list.h"

namespace zentrel {

class DocumentFiles;
class DocumentHost;
struct DocumentSession;

// False when there is nothing to open (the file is gone, or the path names no file): the
// caller beeps. True otherwise, also when the open itself failed (it reported why). A start
// beyond the text leaves the caret where the open put it; a range reaching past the end
// leaves the caret at the start.
bool openResult(const ResultTarget& target, DocumentSession& session, DocumentFiles& files,
                DocumentHost& host);

} // namespace zentrel

// One find or replace request, and the last one Find Next and Find Previous reuse.
#pragma once

#include <QString>

namespace zentrel {

enum class SearchScope { ActiveDocument = 0, SelectedText = 1, AllDocuments = 2 };

struct SearchRequest {
    QString FindWhat;    // "\t" and "\p" already expanded
    QString ReplaceWith; // the same; empty for a pure find
    bool RegularExpression = false;
    bool MatchCase = false;
    bool WholeWord = false;
    bool Down = true;
    SearchScope Scope = SearchScope::ActiveDocument;
};

} // namespace zentrel

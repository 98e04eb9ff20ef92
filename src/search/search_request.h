// One find or replace request, and the last one Find Next and Find Previous reuse.
#pragma once

#include <QString>

namespace zentrel {

enum class SearchScope { ActiveDocument = 0, SelectedText = 1, AllDocuments = 2 };

struct SearchRequest {
    QString findWhat;    // "\t" and "\p" already expanded
    QString replaceWith; // the same; empty for a pure find
    bool regularExpression = false;
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
    SearchScope scope = SearchScope::ActiveDocument;
};

} // namespace zentrel

// The program-wide document state: the table, the active document and the loading flags.
#pragma once

#include "documents/document_table.h"

namespace zentrel {

struct DocumentSession {
    DocumentTable documents;
    int activeDocument = 0; // slot of the active document window, 0 when none
    // Set while the program itself replaces a document's text: the change handler then only
    // marks the document modified and records no undo step.
    bool textLoading = false;
    // Set while the untouched empty "Document:1" of start-up may be replaced by the next file.
    bool blankStartDocument = false;
};

// Sets TextLoading for one scope and restores it on every way out.
class TextLoadingScope {
public:
    explicit TextLoadingScope(DocumentSession& session)
        : flag_(session.textLoading), previous_(session.textLoading) {
        flag_ = true;
    }
    ~TextLoadingScope() { flag_ = previous_; }
    TextLoadingScope(const TextLoadingScope&) = delete;
    TextLoadingScope& operator=(const TextLoadingScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace zentrel

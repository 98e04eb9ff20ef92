// The table of documents.
#include "documents/document_table.h"

#include "documents/path_helpers.h"

namespace zentrel {

// Hands out document slots, takes them back and finds a document by its file. A freed slot keeps
// its place in the table, so the other slot numbers stay valid, and findFreeSlot takes the lowest
// closed one before it adds another.
UndoHistory& DocumentTable::history(int slot) {
    DocumentRecord& r = record(slot);
    if (!r.undoHistory)
        r.undoHistory = std::make_shared<UndoHistory>();
    return *r.undoHistory;
}

int DocumentTable::findFreeSlot() {
    int slot = 1;
    while (slot <= slotCount() && !record(slot).closed)
        ++slot;
    // Growing the vector can move the records, so a DocumentRecord reference taken before this
    // call may no longer be valid.
    if (slot > slotCount())
        records_.emplace_back();
    record(slot) = DocumentRecord{};
    record(slot).closed = false;
    return slot;
}

void DocumentTable::freeSlot(int slot) {
    DocumentRecord& r = record(slot);
    r.closed = true;
    r.filePath.clear();
}

bool DocumentTable::anyDocumentOpen() const {
    for (const DocumentRecord& r : records_) {
        if (!r.closed)
            return true;
    }
    return false;
}

int DocumentTable::findOpenPath(const QString& path) const {
    const QString wanted = filePathIdentity(path);
    if (wanted.isEmpty())
        return 0;
    for (int slot = 1; slot <= slotCount(); ++slot) {
        const DocumentRecord& r = record(slot);
        if (!r.closed && !r.filePath.isEmpty() && filePathIdentity(r.filePath) == wanted)
            return slot;
    }
    return 0;
}

} // namespace zentrel

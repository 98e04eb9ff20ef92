// The table of documents: one record per slot, slots numbered from 1, reused once freed.
#pragma once

#include "documents/file_state.h"
#include "documents/text_file.h"
#include "documents/undo_history.h"

#include <QString>

#include <memory>
#include <vector>

namespace zentrel {

class UndoHistory; // the document's undo and redo lists, kept by the undo history

struct DocumentRecord {
    QString filePath; // clean absolute path; empty for a never-saved document
    QString fileDate; // modification date at the last load or save, "dd.mm.yyyy"
    QString fileTime; // modification time at the last load or save, "hh:mm:ss"
    // The file as it was at the last load or save: another program's change shows against it.
    FileState fileState;
    bool closed = true;
    bool modified = false;
    bool autoIndent = false;
    int indentAmount = 1;
    int indentChar = 9; // 9 tab or 32 space
    bool wrapLines = true;
    // The file's encoding and line breaks; `format.lineEnds` is the document's LineEnds.
    TextFileFormat format;
    std::shared_ptr<UndoHistory> undoHistory; // UndoList and RedoList
    QString projectName;
};

class DocumentTable {
public:
    // The table starts with one free slot.
    DocumentTable() : records_(1) {}

    int slotCount() const { return int(records_.size()); }
    bool isValidSlot(int slot) const { return slot >= 1 && slot <= slotCount(); }
    DocumentRecord& record(int slot) { return records_.at(size_t(slot - 1)); }
    const DocumentRecord& record(int slot) const { return records_.at(size_t(slot - 1)); }
    // The slot's undo history (its UndoList and RedoList), made on first use.
    UndoHistory& history(int slot);

    // The first free slot from 1 upward, now in use with a fresh record; the table grows by
    // one slot when none is free.
    int findFreeSlot();
    // The slot's window is gone: the slot is free again and forgets its file.
    void freeSlot(int slot);

    bool anyDocumentOpen() const;
    // The slot of the open document holding `path`, or 0. Paths are compared exactly, with
    // symbolic links resolved where the file exists: two names of one file are one document.
    int findOpenPath(const QString& path) const;

private:
    std::vector<DocumentRecord> records_;
};

} // namespace zentrel

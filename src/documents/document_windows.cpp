// The life of document windows.
#include "documents/document_windows.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "documents/path_helpers.h"

namespace zentrel {

// Creates, closes and saves document windows by slot number, and keeps the document table, the
// active document and the host's tabs and Selector entries in step. A close asks queryUnload
// first, then destroys the window, and only then lets unloaded free the slot. closeAll takes the
// same path for each open slot and shares flags_ with queryUnload, which stops the loop through
// closeAllState. Save, Save As and Save All meet in saveWithName.
DocumentWindows::DocumentWindows(DocumentSession& session, DocumentFiles& files, DocumentHost& host,
                                 UserPrompts& prompts, const DocumentOptions& options,
                                 CloseAllFlags& flags, const MacroActivity& macros,
                                 const LanguageStrings* strings)
    : session_(session), files_(files), host_(host), prompts_(prompts), options_(options),
      flags_(flags), macros_(macros), strings_(strings) {}

QString DocumentWindows::localized(text::Id id) const {
    return uiText(strings_, id);
}

void DocumentWindows::beep() {
    if (options_.sound)
        prompts_.beep();
}

QString DocumentWindows::untitledCaption(int slot) const {
    return localized(text::UntitledDocument) + QString::number(slot);
}

int DocumentWindows::newDocument() {
    const int slot = session_.documents.findFreeSlot();
    // The window needs its slot number, so the slot is taken first and has to be given back when
    // no window comes.
    if (!host_.createWindow(slot)) {
        session_.documents.freeSlot(slot);
        beep();
        prompts_.messageBox(localized(text::CantCreateWindows) +
                                errorText(error::OutOfMemory, strings_),
                            style::Critical);
        return 0;
    }
    session_.activeDocument = slot;
    const QString caption = untitledCaption(slot);
    host_.setCaption(slot, caption);
    {
        // While this scope lasts, the change handler records no undo step for what initDocument
        // does to the text.
        TextLoadingScope loading(session_);
        files_.initDocument(slot);
    }
    DocumentRecord& record = session_.documents.record(slot);
    // Cleared after the defaults are set, because the change handler still marks the document
    // modified during loading.
    record.modified = false;
    record.filePath.clear();
    host_.addSelectorEntry(slot, caption, false);
    host_.addDocumentTab(slot, caption, QString(), false);
    host_.updateInterfaceState(QStringLiteral("FileNew"));
    session_.blankStartDocument = false;
    return slot;
}

// True means the window may go. While a macro is being recorded the answer is false, even for an
// unmodified document.
bool DocumentWindows::queryUnload(int slot) {
    if (macros_.recording) {
        beep();
        prompts_.messageBox(localized(text::RecordingMacro), style::Critical);
        return false;
    }
    DocumentRecord& record = session_.documents.record(slot);
    if (!record.modified)
        return true;
    host_.focusWindow(slot);
    const QString name = record.filePath.isEmpty() ? host_.caption(slot) : record.filePath;
    // Once noToAllChosen is set, no question is asked and this No stands, so the edits are
    // dropped.
    int answer = answer::No;
    if (!flags_.noToAllChosen)
        answer = prompts_.messageBox(name + localized(text::SaveChangesQuestion),
                                     style::Exclamation + style::YesNoCancel);
    switch (answer) {
    case answer::Yes: {
        QString target = record.filePath;
        if (target.isEmpty())
            target = files_.askSaveName(QString(), QString());
        // A cancelled name or a failed save keeps the window, and stops a Close All: closing
        // would lose the edits.
        if (!target.isEmpty() && files_.saveDocument(target, slot))
            return true;
        // Only a running Close All has state 1; the -1 tells its loop to stop. Closing a single
        // window leaves the state alone.
        if (flags_.closeAllState == 1)
            flags_.closeAllState = -1;
        return false;
    }
    case answer::No:
        return true;
    case answer::NoToAll:
        flags_.noToAllChosen = true;
        return true;
    default:
        if (flags_.closeAllState == 1)
            flags_.closeAllState = -1;
        return false;
    }
}

void DocumentWindows::unloaded(int slot) {
    // Freed first, so that anyDocumentOpen below no longer counts this document.
    session_.documents.freeSlot(slot);
    host_.removeDocumentTab(slot);
    host_.removeSelectorEntry(slot);
    // The freed slot's record stays in the table, so its history is reset now and not only when
    // the slot is next used.
    session_.documents.history(slot).reset(false, {});
    if (session_.documents.anyDocumentOpen()) {
        if (session_.activeDocument == slot)
            session_.activeDocument = host_.activeWindowSlot();
        return;
    }
    session_.activeDocument = 0;
    host_.updateInterfaceState(QStringLiteral("UnloadProc"));
    session_.blankStartDocument = false;
    host_.lastWindowClosed();
}

bool DocumentWindows::close(int slot) {
    // A slot that is invalid or already closed counts as a successful close.
    if (!session_.documents.isValidSlot(slot) || session_.documents.record(slot).closed)
        return true;
    if (!queryUnload(slot))
        return false;
    host_.destroyWindow(slot);
    unloaded(slot);
    return true;
}

void DocumentWindows::closeAll() {
    if (macros_.recording || macros_.playing)
        return;
    host_.setBusyPointer(true);
    flags_.closeAllState = 1;
    flags_.closeAllInProgress = true;
    for (int slot = 1; slot <= session_.documents.slotCount(); ++slot) {
        if (session_.documents.record(slot).closed)
            continue;
        close(slot);
        // With slots 1 to 3 open and a Cancel at 2, slot 1 is closed while 2 and 3 stay open.
        if (flags_.closeAllState == -1)
            break;
    }
    host_.setBusyPointer(false);
    // Resets noToAllChosen too, so the next close asks about unsaved changes again.
    flags_ = CloseAllFlags{};
}

bool DocumentWindows::closeAllForExit() {
    closeAll();
    // The table decides, not the loop: if a macro made closeAll return at once, the result is
    // still true when no document is open.
    return !session_.documents.anyDocumentOpen();
}

bool DocumentWindows::saveWithName(int slot, const QString& initialName, bool askAlways,
                                   bool withBackup) {
    DocumentRecord& record = session_.documents.record(slot);
    QString target = askAlways ? QString() : record.filePath;
    const bool asked = target.isEmpty();
    if (asked)
        target = files_.askSaveName(initialName, QString());
    if (target.isEmpty())
        return false;
    if (!files_.saveDocument(target, slot, withBackup))
        return false;
    // Runs after the save because it passes on the path held in the record, not the one the dialog
    // returned.
    if (asked)
        host_.documentRenamed(slot, fileNamePart(record.filePath), record.filePath);
    return true;
}

void DocumentWindows::save(bool withBackup) {
    const int slot = session_.activeDocument;
    // Slot 0 means no active window and must be ruled out first, as record(0) would throw.
    if (slot && !session_.documents.record(slot).closed)
        saveWithName(slot, QString(), false, withBackup);
}

void DocumentWindows::saveAs() {
    const int slot = session_.activeDocument;
    if (!slot || session_.documents.record(slot).closed)
        return;
    // The name keeps its case: on Linux a lower-cased name is another file.
    saveWithName(slot, session_.documents.record(slot).filePath, true);
}

void DocumentWindows::saveAll() {
    for (int slot = 1; slot <= session_.documents.slotCount(); ++slot) {
        const DocumentRecord& record = session_.documents.record(slot);
        if (record.closed || !record.modified)
            continue;
        // Brings the unnamed document forward, so the user sees which one the name dialog is
        // about.
        if (record.filePath.isEmpty())
            host_.focusWindow(slot);
        // The result is not used: a cancelled name or a failed save leaves that document as it is,
        // and the loop goes on to the next.
        saveWithName(slot, QString(), false);
    }
}

} // namespace zentrel

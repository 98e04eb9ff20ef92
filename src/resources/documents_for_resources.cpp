// The resources pane's access to the documents.
#include "resources/documents_for_resources.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "editing/edit_commands.h"

namespace zentrel {

// Carries out the pane's requests on the document table, the file opener and the windows, and
// reports failed insertions to the user. Documents are named by slot numbers starting at 1, and 0
// stands for no document. openFile gives a slot only for a document it has just opened: a path
// that is already open gives 0, as a failed opening does. A run of closings goes through
// beginCloseRun, closeDocument for each slot and endCloseRun, which share the close-all flags.
int DocumentsForResources::openFile(const QString& path) {
    if (files_.isOpen(path, true))
        return 0;
    if (!files_.openFile(path))
        return 0;
    return session_.documents.findOpenPath(path);
}

RichTextBox* DocumentsForResources::activeOrNewDocument() {
    int slot = session_.activeDocument;
    // Validity is tested first, so a record is fetched only for a valid slot. A slot whose
    // document is closed counts as no active document.
    if (!session_.documents.isValidSlot(slot) || session_.documents.record(slot).closed)
        slot = windows_.newDocument();
    return slot ? host_.textBox(slot) : nullptr;
}

bool DocumentsForResources::insertFile(const QString& path) {
    RichTextBox* box = activeOrNewDocument();
    if (!box)
        return false;
    host_.setBusyPointer(true);
    const int error = insertFileText(*box, path, *options_.ansiCodePage);
    // The pointer is restored before the error is looked at, so it is not left busy while the
    // message waits for an answer.
    host_.setBusyPointer(false);
    if (!error)
        return true;
    if (options_.sound)
        prompts_.beep();
    prompts_.messageBox(uiText(strings_, text::CantInsert) + path + errorText(error, strings_),
                        style::Information);
    return false;
}

void DocumentsForResources::focusActiveDocument() {
    if (session_.documents.isValidSlot(session_.activeDocument))
        host_.focusWindow(session_.activeDocument);
}

QList<int> DocumentsForResources::projectDocuments(const QString& project) const {
    QList<int> found;
    // Documents without a project hold an empty name, so an empty argument would otherwise match
    // all of them.
    if (project.isEmpty())
        return found;
    for (int slot = 1; slot <= session_.documents.slotCount(); ++slot) {
        const DocumentRecord& record = session_.documents.record(slot);
        if (!record.closed && record.projectName == project)
            found.append(slot);
    }
    return found;
}

QString DocumentsForResources::documentPath(int slot) const {
    return session_.documents.isValidSlot(slot) ? session_.documents.record(slot).filePath
                                                : QString();
}

void DocumentsForResources::setDocumentProject(int slot, const QString& project) {
    if (session_.documents.isValidSlot(slot))
        session_.documents.record(slot).projectName = project;
}

void DocumentsForResources::beginCloseRun() {
    host_.setBusyPointer(true);
    // closeDocument takes -1 here as the sign to stop; the run starts at 1 and with no "no to all"
    // answer left from an earlier run.
    flags_.closeAllState = 1;
    flags_.closeAllInProgress = true;
    flags_.noToAllChosen = false;
}

bool DocumentsForResources::closeDocument(int slot) {
    // The window is closed first and the flag read afterwards, so a stop set during the closing is
    // seen. False can therefore also follow a successful close.
    return windows_.close(slot) && flags_.closeAllState != -1;
}

void DocumentsForResources::endCloseRun() {
    // Puts all flags back to their defaults; needed after a stopped run too, along with the
    // pointer.
    flags_ = CloseAllFlags{};
    host_.setBusyPointer(false);
}

} // namespace zentrel

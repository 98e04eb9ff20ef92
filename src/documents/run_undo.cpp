// The undo step of a macro run.
#include "documents/run_undo.h"

#include "documents/document_session.h"
#include "documents/undo_recorder.h"

namespace zentrel {

void DocumentRunUndo::beginRun() {
    suppress_ = true;
}

void DocumentRunUndo::endRun() {
    // Cleared before the histories are touched, and through a reference, so the document events
    // see it at once.
    suppress_ = false;
    DocumentTable& documents = session_.documents;
    for (int slot = 1; slot <= documents.slotCount(); ++slot) {
        const DocumentRecord& record = documents.record(slot);
        RichTextBox* box = textBox_ ? textBox_(slot) : nullptr;
        if (record.closed || !record.undoHistory || !box)
            continue;
        record.undoHistory->recordUnrecordedAsStep({box->selStart(), box->selLength()});
    }
    // Sent once after all slots are done, even when no document got a step.
    events_.stepRecorded.notify();
}

} // namespace zentrel

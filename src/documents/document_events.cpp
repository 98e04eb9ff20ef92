// What a document window does with its text control's events.
#include "documents/document_events.h"

namespace zentrel {

// Passes text changes to the undo history of their slot, unrecorded during loading or macro play
// in the active document; the flag kept by keyDown and keyUp tells recordChange whether a typing
// key is down.
UndoHistory& DocumentEvents::history(int slot) {
    return session_.documents.history(slot);
}

void DocumentEvents::changed(int slot, const TextChange& change, Selection after) {
    if (!session_.documents.isValidSlot(slot))
        return;
    // Set during loading too, so openFile and reloadDocument clear it afterwards.
    session_.documents.record(slot).modified = true;
    UndoHistory& undo = history(slot);
    const bool active = slot == session_.activeDocument;
    if (session_.textLoading || (active && macroPlaying_)) {
        undo.noteUnrecordedChange(change);
        return;
    }
    if (active) {
        undo.recordChange(change, after, typingKeyDown_);
        if (undoStateChanged)
            undoStateChanged();
    } else {
        undo.recordOtherChange(change, after);
    }
}

void DocumentEvents::keyDown(const KeyEventArgs& key) {
    if (!key.ctrl && !key.alt)
        typingKeyDown_ = true;
}

void DocumentEvents::keyUp() {
    typingKeyDown_ = false;
}

} // namespace zentrel

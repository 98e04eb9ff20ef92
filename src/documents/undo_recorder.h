// What becomes of a document's changes: each marks the document modified and reaches its undo
// history as a step (typing runs merge), unless the program itself set the text; key events
// keep the typing flag. It listens to the document events it is attached to.
#pragma once

#include "base/listeners.h"
#include "documents/document_events.h"
#include "documents/document_session.h"
#include "documents/undo_history.h"

#include <functional>
#include <vector>

namespace zentrel {

class UndoRecorder {
public:
    // While `suppressChangeTracking` is set (a run: RunUndo) the active document's changes are
    // only noted; the run makes them one step at its end.
    UndoRecorder(DocumentSession& session, const bool& suppressChangeTracking)
        : session_(session), suppressChangeTracking_(suppressChangeTracking) {}

    // The slot's undo history, made on first use.
    UndoHistory& history(int slot);

    // Change: Modified, then the undo step unless the program itself set the text.
    void changed(int slot, const TextChange& change, Selection after);
    // Key down/up in a document: a key without Ctrl or Alt starts a typing run until key up.
    void keyDown(const KeyEventArgs& key);
    void keyUp();
    bool typingKeyDown() const { return typingKeyDown_; }

    // Hears the changes and keys of every document; `selectionOf` gives a slot's selection
    // after a change.
    void attach(DocumentEvents& events, std::function<Selection(int slot)> selectionOf);

    // An undo step was recorded for the active document (Undo and Redo follow).
    Listeners<> stepRecorded;

private:
    DocumentSession& session_;
    const bool& suppressChangeTracking_;
    bool typingKeyDown_ = false;
    std::vector<Subscription> subscriptions_;
};

} // namespace zentrel

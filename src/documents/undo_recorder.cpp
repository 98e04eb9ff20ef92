// The undo recording of document changes.
#include "documents/undo_recorder.h"

namespace zentrel {

UndoHistory& UndoRecorder::history(int slot) {
    return session_.documents.history(slot);
}

void UndoRecorder::changed(int slot, const TextChange& change, Selection after) {
    if (!session_.documents.isValidSlot(slot))
        return;
    // Set before any branch, so even a change that is only noted, such as text set by the program,
    // marks the document modified.
    session_.documents.record(slot).modified = true;
    UndoHistory& undo = history(slot);
    const bool active = slot == session_.activeDocument;
    // Loading text holds back steps for every slot, but suppression does so for the active
    // document alone: another document changed during a run still gets its own step.
    if (session_.textLoading || (active && suppressChangeTracking_)) {
        undo.noteUnrecordedChange(change);
        return;
    }
    if (active) {
        undo.recordChange(change, after, typingKeyDown_);
        stepRecorded.notify();
    } else {
        undo.recordOtherChange(change, after);
    }
}

void UndoRecorder::attach(DocumentEvents& events, std::function<Selection(int slot)> selectionOf) {
    subscriptions_.push_back(
        events.changed.subscribe([this, selectionOf](int slot, const TextChange& change) {
            // Asked while the change is being handled, so the step stores the selection as it is
            // then.
            changed(slot, change, selectionOf(slot));
        }));
    subscriptions_.push_back(
        events.keyDown.subscribe([this](int, KeyEventArgs& key) { keyDown(key); }));
    subscriptions_.push_back(events.keyUp.subscribe([this](int, KeyEventArgs&) { keyUp(); }));
}

void UndoRecorder::keyDown(const KeyEventArgs& key) {
    // Shift alone doesn't prevent a typing run, so capitals merge with small letters.
    if (!key.ctrl && !key.alt)
        typingKeyDown_ = true;
}

void UndoRecorder::keyUp() {
    typingKeyDown_ = false;
}

} // namespace zentrel

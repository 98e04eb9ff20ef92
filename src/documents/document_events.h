// What a document window does with its text control's events: changes mark the document
// modified and reach its undo history, and key events keep the typing flag.
#pragma once

#include "documents/document_session.h"
#include "documents/undo_history.h"

#include <functional>

namespace zentrel {

class DocumentEvents {
public:
    DocumentEvents(DocumentSession& session, const bool& macroPlaying)
        : session_(session), macroPlaying_(macroPlaying) {}

    // The slot's undo history, made on first use.
    UndoHistory& history(int slot);

    // Change: Modified, then the undo step unless the program itself set the text.
    void changed(int slot, const TextChange& change, Selection after);
    // Key down/up in a document: a key without Ctrl or Alt starts a typing run until key up.
    void keyDown(const KeyEventArgs& key);
    void keyUp();
    bool typingKeyDown() const { return typingKeyDown_; }

    // Called after an undo step was recorded for the active document (to update Undo/Redo).
    std::function<void()> undoStateChanged;

private:
    DocumentSession& session_;
    const bool& macroPlaying_;
    bool typingKeyDown_ = false;
};

} // namespace zentrel

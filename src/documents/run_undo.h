// The undo step of a run (a macro played, a spell check) over the documents' undo histories: while
// a run goes on the document events see the suppress flag and only note the changes; at its end
// each document's noted changes become one undo step.
#pragma once

#include <functional>

namespace zentrel {

// One run (a macro played once, or all repetitions of Run Multiple) is one undo step.
class RunUndo {
public:
    virtual ~RunUndo() = default;
    // Before the first action: from now on document changes are gathered, not recorded one by
    // one (suppress change tracking).
    virtual void beginRun() = 0;
    // After the last action, also when the run was stopped: what the run changed becomes one
    // undo step of its own; text typed afterwards is a step of its own again.
    virtual void endRun() = 0;
};

class UndoRecorder;
class RichTextBox;
struct DocumentSession;

class DocumentRunUndo : public RunUndo {
public:
    // `suppressChangeTracking` is the flag the document events were made with (their
    // "changes of the active document are not recorded" flag); `textBox` gives a slot's
    // control, nullptr for a slot without a window.
    DocumentRunUndo(DocumentSession& session, UndoRecorder& events, bool& suppressChangeTracking,
                    std::function<RichTextBox*(int slot)> textBox)
        : session_(session), events_(events), suppress_(suppressChangeTracking),
          textBox_(std::move(textBox)) {}

    void beginRun() override;
    // Every document the run changed gets its step (keys may switch the active window).
    void endRun() override;

private:
    DocumentSession& session_;
    UndoRecorder& events_;
    bool& suppress_;
    std::function<RichTextBox*(int)> textBox_;
};

} // namespace zentrel

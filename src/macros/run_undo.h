// The undo step of a macro run over the documents' undo histories: while a run goes on the
// document events see the suppress flag and only note the changes; at its end each document's
// noted changes become one undo step.
#pragma once

#include "macros/playback_interfaces.h"

#include <functional>

namespace zentrel {

class DocumentEvents;
class RichTextBox;
struct DocumentSession;

class DocumentRunUndo : public RunUndo {
public:
    // `suppressChangeTracking` is the flag the document events were made with (their
    // "changes of the active document are not recorded" flag); `textBox` gives a slot's
    // control, nullptr for a slot without a window.
    DocumentRunUndo(DocumentSession& session, DocumentEvents& events, bool& suppressChangeTracking,
                    std::function<RichTextBox*(int slot)> textBox)
        : session_(session), events_(events), suppress_(suppressChangeTracking),
          textBox_(std::move(textBox)) {}

    void beginRun() override;
    // Every document the run changed gets its step (keys may switch the active window).
    void endRun() override;

private:
    DocumentSession& session_;
    DocumentEvents& events_;
    bool& suppress_;
    std::function<RichTextBox*(int)> textBox_;
};

} // namespace zentrel

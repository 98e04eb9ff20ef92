// What macro playback needs of the program around it: typing keys into the active document,
// the document's drawing and the caret-position display, and the undo step of a run.
// The widgets layer implements KeySender (base/key_sending.h) and PlaybackDisplay; RunUndo has
// a core implementation over the document events (documents/run_undo.h).
#pragma once

#include "base/key_sending.h"
#include "documents/run_undo.h"

#include <QString>

namespace zentrel {

class PlaybackDisplay {
public:
    virtual ~PlaybackDisplay() = default;
    // Drawing of the active document's text control; switching it on also refreshes it.
    virtual void setDocumentRedraw(bool on) = 0;
    // The caret-position display of the status bar, which is off during a run.
    virtual bool caretPositionShown() const = 0;
    virtual void showCaretPosition(bool on) = 0;
    // Back to the normal mouse pointer (before the error prompt).
    virtual void restorePointer() {}
};

} // namespace zentrel

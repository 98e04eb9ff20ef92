// The events of the documents, for any number of listeners: a document window reports its
// text control's changes, keys and mouse, its activation and its wish to close; every part
// that reacts (undo, the macro recorder, auto correct, the status bar...) subscribes. Keys are
// passed on in subscription order; a listener may swallow one (KeyEventArgs::swallowed) or
// change a typed character (keyAscii), and the ones after it see that.
#pragma once

#include "base/listeners.h"
#include "documents/textbox/rich_text_box.h"

namespace zentrel {

struct DocumentEvents {
    Listeners<int /*slot*/, const TextChange&> changed;
    Listeners<int /*slot*/> selectionChanged;
    Listeners<int /*slot*/, KeyEventArgs&> keyDown;
    Listeners<int /*slot*/, KeyEventArgs&> keyPress;
    Listeners<int /*slot*/, KeyEventArgs&> keyUp;
    // A key-down in the document that a menu shortcut took before the control saw it (Ctrl+Z,
    // Ctrl+C...): no keyDown/keyPress follows, but a recording macro still gets the key.
    Listeners<int /*slot*/, KeyEventArgs&> shortcutKeyDown;
    Listeners<int /*slot*/, const MouseEventArgs&> mouseDown;
    Listeners<int /*slot*/, const MouseEventArgs&> mouseMove;
    Listeners<int /*slot*/, const MouseEventArgs&> doubleClick;
    Listeners<int /*slot*/> activated;      // it became the active document window
    Listeners<int /*slot*/> closeRequested; // its window's own close (title bar, Ctrl+F4)
    Listeners<int /*slot*/> resized;        // its window's size changed (the wrap margin follows)
};

} // namespace zentrel

// The text control's input: keys, typed characters, the mouse and drops, turned into the
// program's key and mouse events before the control acts on them.
#include "documents/ui/scintilla_text_box.h"

#include "base/key_codes.h"
#include "documents/ui/scintilla_text_box_edit_scope.h"
#include "ui/sent_key_mark.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <utility>

namespace zentrel {

// Runs keys, typed characters and mouse actions past the program's handlers in events_ and lets
// QsciScintilla act on them. A key press goes to onKeyDown, then each character it types goes to
// onKeyPress, and a handler may swallow or change either step's outcome before the control edits.
// Mouse presses and moves reach the control first, and a selection a handler makes is held in
// pressSelection_ until the button is released. Handlers that edit text run inside an EditScope,
// so the resulting changes are delivered after the outermost event is done. Drags and drops are
// only filtered.
KeyEventArgs ScintillaTextBox::keyArgs(const QKeyEvent* event) const {
    KeyEventArgs args;
    args.keyCode = virtualKeyFromQtKey(event->key(), event->modifiers());
    args.shift = event->modifiers() & Qt::ShiftModifier;
    args.ctrl = event->modifiers() & Qt::ControlModifier;
    args.alt = event->modifiers() & Qt::AltModifier;
    args.sentByProgram = event->nativeScanCode() == ProgramSentKeyScanCode;
    return args;
}

// The characters a key types, as the key-press event reports them: Enter 13, Backspace 8,
// Tab 9, Esc 27, Ctrl with a letter its control code; Alt combinations type nothing.
std::vector<char32_t> ScintillaTextBox::typedCharacters(const QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Ctrl and Alt together are let through, because AltGr is reported that way on Windows and
    // does type characters.
    if (alt && !ctrl)
        return {};
    // These keys are matched before Ctrl is looked at, so Ctrl with Enter still reports 13.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {13};
    case Qt::Key_Backspace:
        return {8};
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {9};
    case Qt::Key_Escape:
        return {27};
    default:
        break;
    }
    if (ctrl && !alt) {
        // Ctrl with C gives 67 - 65 + 1 = 3.
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
            return {char32_t(event->key() - Qt::Key_A + 1)};
        return {};
    }
    std::vector<char32_t> characters;
    // Going through UCS-4 makes a character outside the basic plane one value, not two surrogates.
    // Control codes and 127 are dropped, so keys such as Delete type nothing.
    for (const char32_t c : event->text().toUcs4()) {
        if (c >= 32 && c != 127)
            characters.push_back(c);
    }
    return characters;
}

// Types what the handlers left in place of the original key. A single control code is played as
// the key it belongs to, so an "a" changed to 13 acts as Return; other characters are sent as the
// text of a key press.
void ScintillaTextBox::typeReplacement(QKeyEvent* event, const std::vector<char32_t>& characters) {
    if (characters.size() == 1 && characters[0] < 32) {
        Qt::Key key = Qt::Key_unknown;
        switch (characters[0]) {
        case 8:
            key = Qt::Key_Backspace;
            break;
        case 9:
            typeTab();
            event->accept();
            return;
        case 13:
            key = Qt::Key_Return;
            break;
        case 27:
            key = Qt::Key_Escape;
            break;
        default:
            return;
        }
        // The modifiers are left out, since a held Ctrl or Shift could make the control run a
        // different command for the same key.
        QKeyEvent replacement(QEvent::KeyPress, key, Qt::NoModifier,
                              QString(QChar(char16_t(characters[0]))));
        QsciScintilla::keyPressEvent(&replacement);
    } else {
        QString text;
        // Control codes mixed in with other characters are skipped; only a lone one is played as a
        // key.
        for (const char32_t c : characters) {
            if (c >= 32)
                text += QString::fromUcs4(&c, 1);
        }
        QKeyEvent replacement(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QsciScintilla::keyPressEvent(&replacement);
    }
    event->accept();
}

// The order is key-down, then one key-press per typed character, then the control. Past the
// handlers the event takes one path: dropped, replaced, left to the window, typed as a tab,
// stripped of its text, or passed on unchanged.
void ScintillaTextBox::keyPressEvent(QKeyEvent* event) {
    EditScope scope(*this);
    if (!events_) {
        QsciScintilla::keyPressEvent(event);
        return;
    }
    KeyEventArgs down = keyArgs(event);
    events_->onKeyDown(down);
    // A swallowed key-down ends the key here, so no onKeyPress follows and the control never sees
    // it.
    if (down.swallowed) {
        event->accept();
        return;
    }
    const std::vector<char32_t> typed = typedCharacters(event);
    std::vector<char32_t> kept;
    for (const char32_t c : typed) {
        // Each character gets fresh arguments, so what a handler changed for one does not carry
        // over to the next. Setting keyAscii to 0 cancels the character.
        KeyEventArgs press = keyArgs(event);
        press.keyAscii = int(c);
        events_->onKeyPress(press);
        if (press.keyAscii > 0 && !press.swallowed)
            kept.push_back(char32_t(press.keyAscii));
    }
    // Only a key that had characters and lost them all stops here. Arrows and other keys that type
    // nothing have an empty list too, but must still reach the control.
    if (!typed.empty() && kept.empty()) {
        event->accept();
        return;
    }
    // If "a" (97) comes back as "A" (65), the lists differ and the replacement is typed; the
    // original event would insert the "a".
    if (kept != typed) {
        typeReplacement(event, kept);
        return;
    }
    // Alt with a character key types nothing (the control would insert the letter): it is a
    // menu key, left to the window.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (alt && !ctrl && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    // Tab with or without Shift comes here, as Qt's Backtab key also reports 9.
    if (typed.size() == 1 && typed[0] == 9 && !ctrl && !alt) {
        typeTab();
        event->accept();
        return;
    }
    if (ctrl && !alt && !event->text().isEmpty()) {
        // Ctrl with a key types nothing: only the caret and deletion keys it forms act.
        QKeyEvent bare(event->type(), event->key(), mods, event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                       event->isAutoRepeat(), event->count());
        QsciScintilla::keyPressEvent(&bare);
        // The control answered the copy, but Qt looks at the original event to decide whether to
        // offer the key to the parent, so the answer is copied back.
        event->setAccepted(bare.isAccepted());
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

// Used instead of passing the Tab key on, because Scintilla's own tab command indents the lines of
// a selection that spans several.
void ScintillaTextBox::typeTab() {
    // One edit that replaces the selection, whatever it spans.
    SendScintilla(SCI_REPLACESEL, 0UL, "\t");
}

void ScintillaTextBox::keyReleaseEvent(QKeyEvent* event) {
    EditScope scope(*this);
    // Held keys repeat their key-down only; the key-up comes once, when the key is let go.
    if (events_ && !event->isAutoRepeat()) {
        KeyEventArgs up = keyArgs(event);
        events_->onKeyUp(up);
        if (up.swallowed) {
            event->accept();
            return;
        }
    }
    QsciScintilla::keyReleaseEvent(event);
}

void ScintillaTextBox::inputMethodEvent(QInputMethodEvent* event) {
    EditScope scope(*this);
    // An event without committed text only updates the composition, so there is no character to
    // report yet.
    if (!events_ || event->commitString().isEmpty()) {
        QsciScintilla::inputMethodEvent(event);
        return;
    }
    QString kept;
    for (const char32_t c : event->commitString().toUcs4()) {
        // Committed text has no key event behind it, so the handlers get onKeyPress alone, with
        // the modifiers left at their defaults.
        KeyEventArgs press;
        press.keyAscii = int(c);
        events_->onKeyPress(press);
        const auto result = char32_t(press.keyAscii);
        if (press.keyAscii > 0 && !press.swallowed)
            kept += QString::fromUcs4(&result, 1);
    }
    if (kept == event->commitString()) {
        QsciScintilla::inputMethodEvent(event);
        return;
    }
    // The event is rebuilt with the same preedit text, attributes and replacement range, and only
    // the committed text differs. It is sent even when nothing was kept, so the control still
    // learns that the composition moved on.
    QInputMethodEvent replacement(event->preeditString(), event->attributes());
    replacement.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QsciScintilla::inputMethodEvent(&replacement);
}

// --- mouse, drag and drop, clipboard ---

MouseEventArgs ScintillaTextBox::mouseArgs(const QMouseEvent* event, int button) const {
    MouseEventArgs args;
    args.button = button;
    args.shift = event->modifiers() & Qt::ShiftModifier;
    args.ctrl = event->modifiers() & Qt::ControlModifier;
    args.alt = event->modifiers() & Qt::AltModifier;
    // The event's position is relative to the viewport; handlers get it relative to the whole
    // control, including any frame or margin around the viewport.
    const QPoint position = viewport()->mapTo(this, event->position().toPoint());
    args.x = position.x();
    args.y = position.y();
    return args;
}

namespace {
// Qt's values add up: left 1, right 2, middle 4, so left and right together give 3. Other buttons
// are masked out and count as 0. A press passes the one button that changed, a move passes all
// those held.
int buttonsValue(Qt::MouseButtons buttons) {
    return int(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton));
}
} // namespace

void ScintillaTextBox::mousePressEvent(QMouseEvent* event) {
    EditScope scope(*this);
    // The control places the caret first, so a handler that selects something keeps it.
    QsciScintilla::mousePressEvent(event);
    // Clears what an earlier press may have left, so the release cannot bring back an old
    // selection.
    pressSelection_ = {};
    if (!events_)
        return;
    // Anchor and caret are read after the control has placed them and again after the handler. A
    // difference means the handler made its own selection, which is kept for the release.
    const long anchor = sci(SCI_GETANCHOR), caret = sci(SCI_GETCURRENTPOS);
    events_->onMouseDown(mouseArgs(event, buttonsValue(event->button())));
    const long anchorAfter = sci(SCI_GETANCHOR), caretAfter = sci(SCI_GETCURRENTPOS);
    if (anchorAfter != anchor || caretAfter != caret)
        pressSelection_ = {true, anchorAfter, caretAfter};
}

void ScintillaTextBox::mouseMoveEvent(QMouseEvent* event) {
    EditScope scope(*this);
    QsciScintilla::mouseMoveEvent(event);
    if (!events_)
        return;
    const long anchor = sci(SCI_GETANCHOR), caret = sci(SCI_GETCURRENTPOS);
    events_->onMouseMove(mouseArgs(event, buttonsValue(event->buttons())));
    const long anchorAfter = sci(SCI_GETANCHOR), caretAfter = sci(SCI_GETCURRENTPOS);
    // Recorded only while a button is held, since the release is what uses it. A move whose
    // handler changes nothing leaves an earlier record standing.
    if (event->buttons() && (anchorAfter != anchor || caretAfter != caret))
        pressSelection_ = {true, anchorAfter, caretAfter};
}

void ScintillaTextBox::mouseReleaseEvent(QMouseEvent* event) {
    EditScope scope(*this);
    QsciScintilla::mouseReleaseEvent(event);
    // Applied after the control's own release handling, which could otherwise replace the
    // handler's selection with the mouse's. The exchange empties the record, so it is used once.
    if (const PressSelection made = std::exchange(pressSelection_, {}); made.made)
        selectBytes(made.anchor, made.caret);
}

void ScintillaTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    EditScope scope(*this);
    // The control selects the word first, so the handler sees that selection and can change it.
    QsciScintilla::mouseDoubleClickEvent(event);
    if (events_)
        events_->onDblClick(mouseArgs(event, buttonsValue(event->button())));
}

// The same test serves enter, move and drop, so the cursor shown during a drag agrees with what
// the drop will do.
bool ScintillaTextBox::acceptsDrop(const QMimeData* data) const {
    // Dropped files are for the main window to open, not text to insert.
    return dragEnabled_ && data && !data->hasUrls();
}

void ScintillaTextBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    QsciScintilla::dragEnterEvent(event);
}

void ScintillaTextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    QsciScintilla::dragMoveEvent(event);
}

void ScintillaTextBox::dropEvent(QDropEvent* event) {
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    // Opened only for an accepted drop, so that the text change is delivered once the drop is
    // complete.
    EditScope scope(*this);
    QsciScintilla::dropEvent(event);
}

void ScintillaTextBox::contextMenuEvent(QContextMenuEvent* event) {
    // The control's own menu would edit behind the program's undo; the window offers its own.
    event->ignore();
}

} // namespace zentrel

// The keyboard and mouse handling of a document window's text control: its own key table
// (indent, clipboard, undo and selection keys, tag and style keys, compute, the function keys
// F4 to F12 with their texts), the hand-over of every key to the macro recorder, auto correct
// after a word-ending character, auto indent after Enter, and selecting lines from the margin.
//
// The document window calls, for each event of its control, before the control acts:
//   keys.keyDown(box, key);            then the typing flag (UndoRecorder::keyDown)
//   keys.keyPress(box, key);           for every typed character
//   keys.keyUp(box, record, key);      before the typing flag is cleared (UndoRecorder::keyUp)
//   keys.shortcutKeyDown(key);         for a key a menu shortcut took before the control saw it
//   keys.marginSelect(box, line) / keys.marginDrag(box, line) for a press or a drag at the
//   left edge (isMarginPress / isMarginDrag, marginLineAt)
// A handler sets key.swallowed when the control must not act on the key as well.
//
// In what order a key is handed on: key-down first to the recorder (recordKeyDown), then the
// key table; a typed character first to the recorder (recordTypedChar), then, when it ends a
// word, to auto correct, which may correct the word before the caret before the character is
// typed; the release of an Enter that typed a line break indents the new line. Keys the
// program sends itself (sentByProgram) are never recorded. The auto-indent step is inserted
// directly, so a recorded macro holds only the Enter: played back, its release indents once.
//
// Rows that are also menu shortcuts of the main window (Ctrl+A, C, V, X, Y, Z, Shift+Ctrl+I,
// Ctrl+Alt+P, Alt+Enter, Ctrl+=) name the same command: the window hands such a key either to
// its menu shortcut or to the control, never to both, so it acts once a press.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>

namespace zentrel {

class AutoCorrect;
class SettingsStore;
struct DocumentRecord;

// The tag keys: Alt+B, Alt+I, Alt+4 (the closing tag alone), Alt with the keypad's "*"
// (subscript) and "+" (superscript). Which tags they type depends on the Format dialog's
// target (tools/format_tags.h: tagKeyTags).
enum class DocumentTagKey { Bold, Italic, Closing, Subscript, Superscript };

// Commands of the key table that other parts of the program perform.
enum class DocumentCommand {
    ShowProperties,   // Alt+Enter: the document's properties, modal
    SelectAll,        // Ctrl+A
    Copy,             // Ctrl+C
    Paste,            // Ctrl+V
    Cut,              // Ctrl+X
    Undo,             // Ctrl+Z
    Redo,             // Ctrl+Y, Shift+Ctrl+Z
    OpenSelectedName, // Ctrl+Alt+O: open the file whose name is selected
    SelectParagraph,  // Shift+Alt+P, Ctrl+Alt+P
    ToggleWrap,       // Alt+Q
    ComputeInsert,    // Ctrl+=
    ComputeReplace,   // Shift+Ctrl+=
};

// What the key handler needs of the program around the document.
class DocumentKeyHost {
public:
    virtual ~DocumentKeyHost() = default;
    virtual void runCommand(DocumentCommand command) = 0;
    // ApplyTags with the key's tags; the host beeps when the selection holds a tag character.
    virtual void tagKey(DocumentTagKey key) = 0;
    // Ctrl+digit: ApplyStyle with the first style of that shortcut digit, when there is one.
    virtual void styleKey(int digit) = 0;
    // Shift went down (Shift+click on the Paste button inserts a file, so the button is
    // enabled while Shift is held) and came up (disabled again without text to paste).
    virtual void shiftDown() {}
    virtual void shiftUp() {}
    // An F-key without a text: the error beep, when sounds are on.
    virtual void errorBeep() = 0;
    // Tab or Shift+Tab over a selection that spans lines, and Shift+Ctrl+I: the lines are
    // indented or unindented. The program runs its Increase and Decrease indent commands.
    virtual void indentLines(RichTextBox& box, bool decrease);
};

// The macro recorder as the key handler feeds it (macros/recorder_keys.h adapts the
// MacroRecorder); it records nothing unless a macro is being recorded.
class KeyRecorder {
public:
    virtual ~KeyRecorder() = default;
    virtual void recordKeyDown(int shiftState, int keyCode) = 0;
    virtual void recordTypedChar(char32_t character) = 0;
};

// The texts of F4 to F12: section "FKeys", keys "0" to "8" (trimmed, a trailing NUL removed).
// A text may hold the hot spot "^" (the selection goes there and stays selected), or be a
// date and time pattern between two "#" characters.
using FunctionKeyTexts = std::array<QString, 9>;
FunctionKeyTexts readFunctionKeyTexts(const SettingsStore& settings);

// An F-key text typed in place of the selection. False for an empty text, which changes
// nothing (the caller beeps). The pattern of a "#...#" text is the locale's date and time
// format syntax, applied to `now`.
bool insertFunctionKeyText(RichTextBox& box, const QString& text, const QDateTime& now);

// Shift state of a key event: 1 Shift + 2 Ctrl + 4 Alt.
int shiftStateOf(const KeyEventArgs& key);

// The margin at the control's left edge: a left-button press within 10 pixels selects the
// line under the pointer, a move with the button held within 12 pixels selects the line it
// reaches. The line is the first visible line plus the pointer's height in text lines.
inline constexpr int MarginPressWidth = 10;
inline constexpr int MarginDragWidth = 12;
inline bool isMarginPress(int x) {
    return x >= 0 && x < MarginPressWidth;
}
inline bool isMarginDrag(int x) {
    return x >= 0 && x < MarginDragWidth;
}
int marginLineAt(int firstVisibleLine, int y, int lineHeight);

struct DocumentKeyContext {
    DocumentKeyHost& host;
    KeyRecorder* recorder = nullptr;                // nullptr: nothing is recorded
    const AutoCorrect* autoCorrect = nullptr;       // nullptr: no auto correct
    const FunctionKeyTexts* functionKeys = nullptr; // nullptr: all F-keys empty
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

class DocumentKeyHandler {
public:
    explicit DocumentKeyHandler(DocumentKeyContext context) : c_(std::move(context)) {}

    void keyDown(RichTextBox& box, KeyEventArgs& key);
    // A key of the document that a menu shortcut ran: the recorder gets it as a key-down (the
    // command itself ran through the shortcut, so the key table is not consulted).
    void shortcutKeyDown(const KeyEventArgs& key);
    void keyPress(RichTextBox& box, KeyEventArgs& key);
    // `document` gives the auto-indent settings of the document the control belongs to.
    void keyUp(RichTextBox& box, const DocumentRecord& document, const KeyEventArgs& key);

    // Selects the line's text without its line break; a line past the end is the last line.
    void marginSelect(RichTextBox& box, int line);
    // The same while dragging, only when the pointer reached another line.
    void marginDrag(RichTextBox& box, int line);

    // The macro recorder, once the program has one (nullptr: nothing is recorded).
    void setRecorder(KeyRecorder* recorder) { c_.recorder = recorder; }

private:
    bool actOnKey(RichTextBox& box, const KeyEventArgs& key, int shift);

    DocumentKeyContext c_;
    bool enterTyped_ = false; // an Enter typed its line break since the last Enter went up
    int lastDragLine_ = -1;
};

// Tab and Shift+Tab over a selection that spans lines indent and unindent them (the command
// table's indent commands) instead of typing a tab. Empty when the key is the control's.
// The document window's key-down uses it until it hands its keys to DocumentKeyHandler.
QString documentKeyCommand(const KeyEventArgs& key, const RichTextBox& text);

} // namespace zentrel

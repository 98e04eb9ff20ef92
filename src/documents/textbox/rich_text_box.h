// The text control's operations and events, as every part of the program uses them.
#pragma once

#include <QByteArray>
#include <QString>

namespace zentrel {

// A document text change as one record: positions in UTF-16 code units, CR LF counting two.
// One edit of the program (a replacement, a paste over a selection) arrives as one change.
struct TextChange {
    qsizetype position = 0;
    QString removed;
    QString inserted;
    // A load replaced the whole text; removed and inserted are left empty so that a large
    // file is never copied into the change record.
    bool wholeText = false;
};

// Key events carry Windows virtual-key codes (see ui/key_codes.h) because macros store them.
struct KeyEventArgs {
    int keyCode = 0;  // KeyDown/KeyUp: virtual-key code
    int keyAscii = 0; // KeyPress: the typed character's code; set to 0 to swallow it
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool sentByProgram = false; // keys the program sends itself, left out by the macro recorder
    bool swallowed = false; // a KeyDown/KeyUp handler sets this to keep the key from the control
};

enum MouseButton { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

struct MouseEventArgs {
    int button = 0; // MouseButton values, or 0 for a move without buttons
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    int x = 0; // pixels, relative to the control
    int y = 0;
};

struct FontSpec {
    QString name;
    int size = 12;
    bool bold = false;
    bool italic = false;
};

// The document window implements this to receive the control's events.
class RichTextBoxEvents {
public:
    virtual ~RichTextBoxEvents() = default;
    virtual void onChange(const TextChange&) {}
    virtual void onSelChange() {}
    virtual void onKeyDown(KeyEventArgs&) {}
    virtual void onKeyPress(KeyEventArgs&) {}
    virtual void onKeyUp(KeyEventArgs&) {}
    virtual void onMouseDown(const MouseEventArgs&) {}
    virtual void onMouseMove(const MouseEventArgs&) {}
    virtual void onDblClick(const MouseEventArgs&) {}
};

// Find options, combinable.
enum FindOption { FindWholeWord = 2, FindMatchCase = 4, FindNoHighlight = 8 };

// Right margin that means "lines never wrap".
inline constexpr int NoWrapRightMargin = 30000000;

class RichTextBox {
public:
    virtual ~RichTextBox() = default;

    void setEventHandler(RichTextBoxEvents* handler) { events_ = handler; }
    RichTextBoxEvents* eventHandler() const { return events_; }

    // The whole text; line breaks are CR LF. Setting it raises one Change.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual qsizetype length() const = 0;
    virtual QString textRange(qsizetype start, qsizetype length) const = 0;

    // Loading and saving hand over UTF-8 bytes directly, so a large file is never built as a
    // QString on the way in. Decoding and line-end handling live in documents/text_file.h.
    virtual void setUtf8(const QByteArray& utf8) = 0;
    virtual QByteArray utf8() const = 0;

    // Selection. Setting SelStart collapses the selection there; SelLength extends from SelStart.
    // Positions are clamped to the text and never split a CR LF pair or a surrogate pair.
    virtual qsizetype selStart() const = 0;
    virtual void setSelStart(qsizetype position) = 0;
    virtual qsizetype selLength() const = 0;
    virtual void setSelLength(qsizetype length) = 0;
    virtual QString selText() const = 0;
    // Replaces the selection as one edit and leaves the caret after the inserted text.
    virtual void setSelText(const QString& text) = 0;

    // First match of `what` in [start, end) (end -1: to the end of the text), or -1.
    // Without FindNoHighlight the match becomes the selection.
    virtual qsizetype find(const QString& what, qsizetype start, qsizetype end, int options) = 0;

    virtual int lineFromChar(qsizetype position) const = 0;
    virtual int lineCount() const = 0;
    virtual qsizetype lineIndex(int line) const = 0; // first position of a line, -1 past the end
    virtual qsizetype lineLength(
        qsizetype position) const = 0; // length of the line holding position, without its break
    virtual int firstVisibleLine() const = 0;
    virtual void lineScroll(int lines) = 0;

    virtual void setRightMargin(int twips) = 0; // NoWrapRightMargin: no wrapping
    virtual void setRedraw(bool on) = 0;
    virtual void refresh() = 0;
    virtual void setFont(const FontSpec& font) = 0;
    virtual FontSpec font() const = 0;
    virtual void setTabStopPixels(int pixels) = 0; // equal tab stops of this width
    virtual void setDragEnabled(bool on) = 0;

protected:
    RichTextBoxEvents* events_ = nullptr;
};

} // namespace zentrel

// The text control's operations and events, as every part of the program uses them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace zentrel {

// The most UTF-8 bytes of text a control holds: the control reports its positions as int.
inline constexpr qint64 MaxTextBytes = 0x7FFFFFFF - 1;

// A document text change as one record: positions in UTF-16 code units, CR LF counting two.
// One edit of the program (a replacement, a paste over a selection) arrives as one change.
struct TextChange {
    qsizetype position = 0;
    QString removed;
    QString inserted;
    // Set by setUtf8: the whole text was replaced by loaded bytes. `removed` and `inserted`
    // stay empty so that loading a large file never copies it into a QString.
    bool loaded = false;
    // A large edit (a side of LargeChangeUnits or more, as a replace-all makes) comes without
    // the QStrings: the removed text as UTF-8, and both lengths in code units. The inserted
    // text is in the document and can be read back from it.
    bool large = false;
    QByteArray removedUtf8 = {};
    qsizetype removedUnits = 0;
    qsizetype insertedUnits = 0;
    // Kept by the undo history for redoing a large edit it undid: the inserted text, gone from
    // the document then, while the removed text is back in it.
    QByteArray insertedUtf8 = {};

    qsizetype removedLength() const { return large ? removedUnits : removed.size(); }
    qsizetype insertedLength() const { return large ? insertedUnits : inserted.size(); }
};

// Edits with a side of this many code units or more arrive as large TextChanges.
inline constexpr qsizetype LargeChangeUnits = 1 << 20;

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

struct TextFont {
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
    // Invalid UTF-8 sequences become U+FFFD. Setting raises one Change with `loaded` set and
    // puts the caret at the start.
    virtual void setUtf8(const QByteArray& utf8) = 0;
    virtual QByteArray utf8() const = 0;
    // Loading straight from a decoder: `produce` hands the text to the writer it is given,
    // piece by piece, `size` bytes in all (a hint for the control's buffer). The bytes must be
    // valid UTF-8 (documents/text_file.h writes nothing else), so they are not checked again.
    // Raises one Change like setUtf8 and puts the caret at the start. When `produce` throws,
    // the text stays as it was and the exception passes on. The default gathers the pieces and
    // calls setUtf8.
    using Utf8Writer = std::function<void(QByteArrayView piece)>;
    virtual void loadUtf8(qsizetype size, const std::function<void(const Utf8Writer&)>& produce) {
        QByteArray all;
        all.reserve(size);
        produce([&all](QByteArrayView piece) { all.append(piece); });
        setUtf8(all);
    }

    // The text as UTF-8 where the control holds it, for searching without a copy: its length
    // in bytes, and the bytes [from, to) (clamped), valid until the text changes.
    virtual qsizetype utf8Length() const = 0;
    virtual QByteArrayView utf8Range(qsizetype from, qsizetype to) const = 0;
    // The UTF-16 position of a byte offset at a character boundary, and the byte offset of a
    // UTF-16 position (one inside a surrogate pair maps before the pair); both clamped.
    virtual qsizetype unitOfByte(qsizetype byte) const = 0;
    virtual qsizetype byteOfUnit(qsizetype unit) const = 0;
    // Replaces the bytes [from, to), at character boundaries, by valid UTF-8 as one edit, like
    // replaceRange, and leaves the caret after the inserted text.
    virtual void replaceUtf8(qsizetype from, qsizetype to, QByteArrayView utf8) = 0;

    // Selection. Setting SelStart collapses the selection there; SelLength extends from SelStart.
    // Positions are clamped to the text and never split a CR LF pair or a surrogate pair: a
    // start inside a pair moves before it and an end inside a pair moves after it, so a
    // selection always covers whole pairs. A negative SelLength counts as 0.
    virtual qsizetype selStart() const = 0;
    virtual void setSelStart(qsizetype position) = 0;
    virtual qsizetype selLength() const = 0;
    virtual void setSelLength(qsizetype length) = 0;
    virtual QString selText() const = 0;
    // Replaces the selection as one edit and leaves the caret after the inserted text.
    virtual void setSelText(const QString& text) = 0;
    // Replaces exactly the code units [start, start + length) as one edit, raising one Change
    // like setSelText, and leaves the caret after the inserted text. Unlike the selection, the
    // range may begin or end inside a CR LF pair (undo must reach the middle of a pair that an
    // edit made). The range is clamped to the text; a range end inside a surrogate pair moves
    // outwards (start before the pair, end after it), since half a character cannot be
    // removed. An empty range with an empty text changes nothing and raises nothing.
    virtual void replaceRange(qsizetype start, qsizetype length, const QString& text) = 0;

    // First match of `what` lying wholly in [start, end) (end -1: to the end of the text), or -1.
    // Without FindNoHighlight the match becomes the selection. Whole word: neither edge of the
    // match has word characters (letters, digits, marks, "_") on both of its sides.
    virtual qsizetype find(const QString& what, qsizetype start, qsizetype end, int options) = 0;

    // Lines end at CR LF, at a lone CR and at a lone LF; an empty text has one line, and a text
    // ending in a line break has an empty last line. Positions past the end count as the end.
    virtual int lineFromChar(qsizetype position) const = 0;
    virtual int lineCount() const = 0;
    // First position of a line, -1 past the last line; a negative line means the caret's line.
    virtual qsizetype lineIndex(int line) const = 0;
    // Length of the line holding position, without its break; negative: the caret's line.
    virtual qsizetype lineLength(qsizetype position) const = 0;
    virtual int firstVisibleLine() const = 0;
    virtual void lineScroll(int lines) = 0;

    virtual void setRightMargin(int twips) = 0; // NoWrapRightMargin: no wrapping
    virtual void setRedraw(bool on) = 0;
    virtual void refresh() = 0;
    virtual void setFont(const TextFont& font) = 0;
    virtual TextFont font() const = 0;
    virtual void setTabStopPixels(int pixels) = 0; // equal tab stops of this width
    virtual void setDragEnabled(bool on) = 0;

protected:
    RichTextBoxEvents* events_ = nullptr;
};

} // namespace zentrel

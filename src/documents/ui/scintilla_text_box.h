// The document text control: QScintilla in UTF-8 with UTF-16 positions and the program's events.
#pragma once

#include "documents/textbox/change_buffer.h"
#include "documents/textbox/rich_text_box.h"
#include "documents/textbox/text_position_rules.h"
#include "documents/textbox/utf16_checkpoints.h"

#include <Qsci/qsciscintilla.h>

#include <vector>

namespace zentrel {

// Positions are mapped through UTF-16 checkpoints of our own (none while the text is ASCII), so
// no lookup scans the text from its start and Scintilla's per-line UTF-16 index is never made. Only
// the before-insert and before-delete notifications are let through: the deleted text is read
// before it goes, the inserted text as soon as the edit is done, and the Change events are
// delivered after the edit. An accessible object of our own keeps QScintilla's (whose upkeep counts
// characters from the start of the text) from being made.
class ScintillaTextBox : public QsciScintilla, public RichTextBox {
    Q_OBJECT

public:
    explicit ScintillaTextBox(QWidget* parent = nullptr);
    ~ScintillaTextBox() override;

    QString text() const override;
    void setText(const QString& text) override;
    qsizetype length() const override;
    QString textRange(qsizetype start, qsizetype length) const override;

    void setUtf8(const QByteArray& utf8) override;
    QByteArray utf8() const override;
    void loadUtf8(qsizetype size, const std::function<void(const Utf8Writer&)>& produce) override;

    qsizetype utf8Length() const override;
    QByteArrayView utf8Range(qsizetype from, qsizetype to) const override;
    qsizetype unitOfByte(qsizetype byte) const override;
    qsizetype byteOfUnit(qsizetype unit) const override;
    void replaceUtf8(qsizetype from, qsizetype to, QByteArrayView utf8) override;

    qsizetype selStart() const override;
    void setSelStart(qsizetype position) override;
    qsizetype selLength() const override;
    void setSelLength(qsizetype length) override;
    QString selText() const override;
    void setSelText(const QString& text) override;
    void replaceRange(qsizetype start, qsizetype length, const QString& text) override;

    qsizetype find(const QString& what, qsizetype start, qsizetype end, int options) override;

    int lineFromChar(qsizetype position) const override;
    int lineCount() const override;
    qsizetype lineIndex(int line) const override;
    qsizetype lineLength(qsizetype position) const override;
    int firstVisibleLine() const override;
    void lineScroll(int lines) override;
    // The height of one text line in pixels (the margin's line under the pointer).
    int lineHeight() const;
    // A key event as the program's key events report it (virtual-key code, modifiers, sent
    // by the program or typed).
    KeyEventArgs keyArgs(const QKeyEvent* event) const;

    void setRightMargin(int twips) override;
    void setRedraw(bool on) override;
    void refresh() override;
    using QsciScintilla::setFont;
    void setFont(const TextFont& font) override;
    TextFont font() const override;
    void setTabStopPixels(int pixels) override;
    void setDragEnabled(bool on) override;

    // Mapping between UTF-16 positions and Scintilla's byte positions, for the accessible
    // object and the view helpers; both cost O(log n) and a scan of at most a few kilobytes.
    long bytePosition(qsizetype position, textrules::Snap snap, bool crLfToo = true) const;
    qsizetype unitPosition(long bytePosition) const;

    void paste() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class EditScope;
    friend class EditScope;

    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
        return SendScintilla(message, wParam, lParam);
    }
    void configure();
    void bindEditingKeys();
    void typeTab();
    void configureDocument();
    void keepLayoutCacheToThePage();
    void steadyCaretOnHugeLines();
    void beginLoad();
    void endLoad(bool ascii);
    Utf16Checkpoints::ByteReader textReader() const;
    void freshIndex() const;
    void dropIndex();
    qsizetype unitsBeforeLine(long line) const;
    long lineOfUnit(qsizetype unit) const;
    void typeReplacement(QKeyEvent* event, const std::vector<char32_t>& characters);
    bool acceptsDrop(const QMimeData* data) const;
    void onModified(int position, int type, int length);
    void readOpenInsertion();
    void deliverPending();
    void queueDelivery();
    void reportSelectionIfChanged();
    void replaceWholeText(const char* bytes, qsizetype size);
    void selectBytes(long anchor, long caret);
    // Replaces the bytes [start, end) and puts the caret after the inserted text.
    void replaceBytes(long start, long end, const QString& text);
    void replaceBytes(long start, long end, QByteArrayView bytes);
    QByteArray bytesRange(long start, long end) const;
    QString stringRange(long start, long end) const;
    long byteLength() const;
    bool isWholeWordAt(long start, long end) const;
    void updateTabWidth();
    static std::vector<char32_t> typedCharacters(const QKeyEvent* event);
    MouseEventArgs mouseArgs(const QMouseEvent* event, int button) const;

    // A selection a mouse-press handler made (the left margin selects a line): the control's
    // own button release would put it back to the caret, so it is set again after it.
    struct PressSelection {
        bool made = false;
        long anchor = 0;
        long caret = 0;
    } pressSelection_;

    // The text is plain ASCII (a byte is a code unit): no UTF-16 index is kept meanwhile.
    bool asciiOnly_ = true;
    static constexpr long HugeLineBytes = 64 * 1024;
    bool caretSteady_ = false;
    long blinkPeriod_ = 500;
    mutable Utf16Checkpoints checkpoints_;
    mutable bool checkpointsValid_ = false;
    // Scintilla has made an insertion the checkpoints have not taken in yet.
    mutable bool checkpointInsertionOpen_ = false;
    bool indexAfterPaint_ = false; // a loaded text's index is built after its first paint
    ChangeBuffer pending_;
    // An insertion whose text is read once Scintilla has put it in (its notification comes
    // before the bytes are there).
    bool insertionOpen_ = false;
    qsizetype openInsertionUnits_ = 0;
    long openInsertionByte_ = 0;
    long openInsertionBytes_ = 0;
    int editDepth_ = 0;
    bool deliveryQueued_ = false;
    bool notificationsOff_ = false;
    qsizetype reportedSelStart_ = 0;
    qsizetype reportedSelLength_ = 0;
    TextFont font_;
    int tabStopPixels_ = 0;
    bool dragEnabled_ = true;
    void* originalDocument_ = nullptr;
};

} // namespace zentrel

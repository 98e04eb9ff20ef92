// The text control held in memory: the same contract as the real control, for core tests.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <vector>

namespace zentrel {

// Behaves like ScintillaTextBox for every operation of RichTextBox; the shared contract tests
// keep the two together. View operations (scrolling, margins, fonts) only remember their values.
class MemoryTextBox : public RichTextBox {
public:
    MemoryTextBox() = default;
    // The text is set directly, without an event, and the caret starts at 0. Both caches start out
    // invalid, so the first query builds them from this text.
    explicit MemoryTextBox(const QString& text) : text_(text) {}

    QString text() const override { return text_; }
    void setText(const QString& text) override;
    qsizetype length() const override { return text_.size(); }
    QString textRange(qsizetype start, qsizetype length) const override;

    void setUtf8(const QByteArray& utf8) override;
    // Encodes afresh at each call and gives the caller its own array; utf8Length() and utf8Range()
    // use the cached bytes instead.
    QByteArray utf8() const override { return text_.toUtf8(); }

    qsizetype utf8Length() const override { return utf8Bytes().size(); }
    QByteArrayView utf8Range(qsizetype from, qsizetype to) const override;
    qsizetype unitOfByte(qsizetype byte) const override;
    qsizetype byteOfUnit(qsizetype unit) const override;
    void replaceUtf8(qsizetype from, qsizetype to, QByteArrayView utf8) override;

    qsizetype selStart() const override { return selStart_; }
    void setSelStart(qsizetype position) override;
    qsizetype selLength() const override { return selLength_; }
    void setSelLength(qsizetype length) override;
    QString selText() const override { return text_.mid(selStart_, selLength_); }
    void setSelText(const QString& text) override;
    void replaceRange(qsizetype start, qsizetype length, const QString& text) override;

    qsizetype find(const QString& what, qsizetype start, qsizetype end, int options) override;

    int lineFromChar(qsizetype position) const override;
    int lineCount() const override;
    qsizetype lineIndex(int line) const override;
    qsizetype lineLength(qsizetype position) const override;
    int firstVisibleLine() const override { return firstVisibleLine_; }
    void lineScroll(int lines) override;

    void setRightMargin(int twips) override { rightMargin_ = twips; }
    // This getter and the ones below for redraw, refresh count, tab stops and dragging are not
    // part of RichTextBox. They let a caller holding a MemoryTextBox read back what the overrides
    // stored.
    int rightMargin() const { return rightMargin_; }
    void setRedraw(bool on) override { redraw_ = on; }
    bool redraw() const { return redraw_; }
    void refresh() override { ++refreshCount_; }
    int refreshCount() const { return refreshCount_; }
    void setFont(const TextFont& font) override { font_ = font; }
    TextFont font() const override { return font_; }
    void setTabStopPixels(int pixels) override { tabStopPixels_ = pixels; }
    int tabStopPixels() const { return tabStopPixels_; }
    void setDragEnabled(bool on) override { dragEnabled_ = on; }
    bool dragEnabled() const { return dragEnabled_; }

private:
    // The caller builds the change first, since the old text is gone once this has run.
    void replaceAll(const QString& text, const TextChange& change);
    void select(qsizetype start, qsizetype end);
    // Neither clamps nor snaps: callers pass 0 <= start <= end <= the text's length, with no end
    // inside a surrogate pair.
    void replaceExactly(qsizetype start, qsizetype end, const QString& text);
    bool isWholeWordAt(qsizetype start, qsizetype end) const;
    // Both return 0 when there is no character on that side, which isWordEdge takes as no word
    // character.
    char32_t codePointBefore(qsizetype position) const;
    char32_t codePointAt(qsizetype position) const;
    // The reference is to the cache itself, so its contents change when the lines are next rebuilt
    // after an edit.
    const std::vector<qsizetype>& lineStarts() const;
    const QByteArray& utf8Bytes() const;
    void reportSelectionIfChanged();

    // Code that changes this must also clear lineStartsValid_ and utf8Valid_, or the queries
    // answer for the old text.
    QString text_;
    qsizetype selStart_ = 0;
    qsizetype selLength_ = 0;
    // The selection as onSelChange last had it to report, kept apart from the current one so that
    // setting the same selection again raises nothing.
    qsizetype reportedSelStart_ = 0;
    qsizetype reportedSelLength_ = 0;
    int firstVisibleLine_ = 0;
    int rightMargin_ = NoWrapRightMargin;
    bool redraw_ = true;
    int refreshCount_ = 0;
    TextFont font_;
    int tabStopPixels_ = 0;
    bool dragEnabled_ = true;
    // Mutable, as are the other cache members, because const queries fill them. Once built it
    // holds at least the 0 of the first line, even for an empty text.
    mutable std::vector<qsizetype> lineStarts_;
    mutable bool lineStartsValid_ = false;
    mutable QByteArray utf8_; // the text as UTF-8, made when first asked for after a change
    mutable bool utf8Valid_ = false;
};

} // namespace zentrel

// A minimal in-memory text control for the document tests: the text kept as the UTF-8 bytes
// it was given, so a byte-exact load can be checked.
#pragma once

#include "documents/textbox/rich_text_box.h"

namespace zentrel::test {

// The control keeps one byte array and decodes it whenever text is asked for, so positions and
// lengths count QString's UTF-16 units, not bytes. Setting the text goes through replaceAll, which
// resets the selection, while setSelText edits in place; both report the change to events_ when it
// is set. Questions about line layout get fixed answers, and scrolling, margin and redraw calls do
// nothing, so tests that depend on those need another control.
class FakeTextBox : public RichTextBox {
public:
    QString text() const override { return QString::fromUtf8(utf8_); }
    void setText(const QString& text) override { replaceAll(text.toUtf8()); }
    qsizetype length() const override { return text().size(); }
    QString textRange(qsizetype start, qsizetype length) const override {
        return text().mid(start, length);
    }
    void setUtf8(const QByteArray& utf8) override { replaceAll(utf8); }
    // Gives the stored bytes without decoding, so even bytes that are not valid UTF-8 come back
    // unchanged, while text() shows replacement characters for them.
    QByteArray utf8() const override { return utf8_; }

    qsizetype selStart() const override { return selStart_; }
    // Moving the start drops the selection, so callers set the start first and the length after
    // it.
    void setSelStart(qsizetype position) override {
        selStart_ = qBound<qsizetype>(0, position, length());
        selLength_ = 0;
    }
    qsizetype selLength() const override { return selLength_; }
    void setSelLength(qsizetype length) override {
        // The selection cannot run past the end: with 6 characters and the start at 4, a length of
        // 5 becomes 2.
        selLength_ = qBound<qsizetype>(0, length, this->length() - selStart_);
    }
    QString selText() const override { return text().mid(selStart_, selLength_); }
    // With "abcd" and "bc" selected, inserting "X" gives "aXd", puts the caret at 2 and reports
    // position 1, "bc" removed and "X" inserted. The text and selection are updated before the
    // event, so a handler already sees the new state.
    void setSelText(const QString& inserted) override {
        QString all = text();
        const QString removed = all.mid(selStart_, selLength_);
        all.replace(selStart_, selLength_, inserted);
        utf8_ = all.toUtf8();
        const qsizetype at = selStart_;
        selStart_ += inserted.size();
        selLength_ = 0;
        if (events_)
            events_->onChange({at, removed, inserted});
    }

    qsizetype find(const QString& what, qsizetype start, qsizetype end, int) override {
        const qsizetype at = text().indexOf(what, start);
        // A negative end means no limit; otherwise the whole match must lie before it. Searching
        // "abcabc" for "abc" from 1 with end 5 finds offset 3, but 3 + 3 is past 5, so the result
        // is -1.
        return (at < 0 || (end >= 0 && at + what.size() > end)) ? -1 : at;
    }
    int lineFromChar(qsizetype position) const override {
        // Lines count from 0 and only LF ends one, so a lone CR does not start a new line here.
        return int(text().left(position).count(QLatin1Char('\n')));
    }
    int lineCount() const override { return int(text().count(QLatin1Char('\n'))) + 1; }
    qsizetype lineIndex(int) const override { return 0; }
    qsizetype lineLength(qsizetype) const override { return 0; }
    int firstVisibleLine() const override { return 0; }
    void lineScroll(int) override {}
    void setRightMargin(int) override {}
    void setRedraw(bool) override {}
    void refresh() override {}
    void setFont(const FontSpec& font) override { font_ = font; }
    FontSpec font() const override { return font_; }
    void setTabStopPixels(int pixels) override { tabStopPixels = pixels; }
    void setDragEnabled(bool on) override { dragEnabled = on; }

    int tabStopPixels = 0;
    bool dragEnabled = true;

private:
    void replaceAll(const QByteArray& utf8) {
        // The old text is taken before the bytes are overwritten, because the event has to report
        // what was removed.
        const QString removed = text();
        utf8_ = utf8;
        selStart_ = selLength_ = 0;
        if (events_)
            events_->onChange({0, removed, QString::fromUtf8(utf8_)});
    }

    QByteArray utf8_;
    qsizetype selStart_ = 0;
    qsizetype selLength_ = 0;
    FontSpec font_;
};

} // namespace zentrel::test

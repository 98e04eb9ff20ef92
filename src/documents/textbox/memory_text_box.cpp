// The text control held in memory: the same contract as the real control, for core tests.
#include "documents/textbox/memory_text_box.h"

#include "documents/textbox/text_position_rules.h"

#include <algorithm>

namespace zentrel {

using textrules::Snap;
using textrules::snapPosition;

// Keeps the document as one QString and carries out every edit on it by one of two routes:
// replaceAll for a whole new text, replaceExactly for a range. Both drop the cached line starts
// and UTF-8 bytes, place the caret, and only then raise onChange, followed by onSelChange if the
// selection differs from the one last reported. The const queries rebuild a cache when they next
// need it. Positions are UTF-16 code units, and the byte methods convert to and from them.
void MemoryTextBox::replaceAll(const QString& text, const TextChange& change) {
    text_ = text;
    lineStartsValid_ = false;
    utf8Valid_ = false;
    selStart_ = 0;
    selLength_ = 0;
    firstVisibleLine_ = 0;
    if (events_)
        events_->onChange(change);
    reportSelectionIfChanged();
}

void MemoryTextBox::setText(const QString& text) {
    // The change takes its copy of the old text here, before replaceAll overwrites text_.
    replaceAll(text, TextChange{0, text_, text});
}

void MemoryTextBox::setUtf8(const QByteArray& utf8) {
    TextChange change;
    change.loaded = true;
    replaceAll(QString::fromUtf8(utf8), change);
}

QString MemoryTextBox::textRange(qsizetype start, qsizetype length) const {
    start = std::clamp<qsizetype>(start, 0, text_.size());
    // The start is clamped first, so the upper bound cannot be negative. With 10 units of text,
    // start 8 and length 5 give the last 2.
    length = std::clamp<qsizetype>(length, 0, text_.size() - start);
    return text_.mid(start, length);
}

void MemoryTextBox::select(qsizetype start, qsizetype end) {
    selStart_ = snapPosition(text_, start, Snap::Backward);
    // Taking the larger of end and selStart_ keeps the length from going negative. In "a\r\nb",
    // select(2, 3) moves the start to 1 and keeps the end at 3, so the whole line break is
    // selected.
    selLength_ = snapPosition(text_, std::max(end, selStart_), Snap::Forward) - selStart_;
    reportSelectionIfChanged();
}

void MemoryTextBox::setSelStart(qsizetype position) {
    select(position, position);
}

void MemoryTextBox::setSelLength(qsizetype length) {
    select(selStart_, selStart_ + std::max<qsizetype>(length, 0));
}

void MemoryTextBox::setSelText(const QString& text) {
    replaceExactly(selStart_, selStart_ + selLength_, text);
}

void MemoryTextBox::replaceExactly(qsizetype start, qsizetype end, const QString& text) {
    if (start == end && text.isEmpty())
        return;
    // The removed text must be copied before text_ is changed below.
    TextChange change{start, text_.mid(start, end - start), text};
    if (change.removed.size() >= LargeChangeUnits || text.size() >= LargeChangeUnits) {
        // As the real control reports a large edit.
        change.large = true;
        // Bytes and lengths are taken from the strings before these are cleared; the edit itself
        // still uses the text parameter.
        change.removedUtf8 = change.removed.toUtf8();
        change.removedUnits = change.removed.size();
        change.insertedUnits = text.size();
        change.removed.clear();
        change.inserted.clear();
    }
    text_.replace(start, end - start, text);
    lineStartsValid_ = false;
    utf8Valid_ = false;
    // The caret is set before onChange, so a handler that asks for it gets the new place.
    // Replacing [2, 5) by "xy" leaves it at 4.
    selStart_ = start + text.size();
    selLength_ = 0;
    if (events_)
        events_->onChange(change);
    reportSelectionIfChanged();
}

void MemoryTextBox::replaceRange(qsizetype start, qsizetype length, const QString& text) {
    start = std::clamp<qsizetype>(start, 0, text_.size());
    const qsizetype end = start + std::clamp<qsizetype>(length, 0, text_.size() - start);
    // CR LF pairs are left out of the snapping: in "a\r\nb", start 2 and length 1 remove only the
    // LF.
    replaceExactly(snapPosition(text_, start, Snap::Backward, false),
                   snapPosition(text_, end, Snap::Forward, false), text);
}

const QByteArray& MemoryTextBox::utf8Bytes() const {
    if (!utf8Valid_) {
        utf8_ = text_.toUtf8();
        utf8Valid_ = true;
    }
    return utf8_;
}

QByteArrayView MemoryTextBox::utf8Range(qsizetype from, qsizetype to) const {
    const QByteArray& bytes = utf8Bytes();
    from = std::clamp<qsizetype>(from, 0, bytes.size());
    // The lower bound is the clamped from, so a reversed range gives an empty view instead of a
    // negative length.
    to = std::clamp<qsizetype>(to, from, bytes.size());
    return QByteArrayView(bytes).sliced(from, to - from);
}

// The twin counts from the start: it holds only the small texts of tests.
qsizetype MemoryTextBox::unitOfByte(qsizetype byte) const {
    const QByteArray& bytes = utf8Bytes();
    byte = std::clamp<qsizetype>(byte, 0, bytes.size());
    // Decoding the bytes before the offset and counting the result gives the position: after "é",
    // byte 2 is unit 1.
    return QString::fromUtf8(bytes.constData(), byte).size();
}

qsizetype MemoryTextBox::byteOfUnit(qsizetype unit) const {
    // Without the snap, a prefix ending in half a surrogate pair would be encoded with replacement
    // bytes and give a wrong offset.
    unit = snapPosition(text_, unit, Snap::Backward, false);
    return QStringView(text_).first(unit).toUtf8().size();
}

void MemoryTextBox::replaceUtf8(qsizetype from, qsizetype to, QByteArrayView utf8) {
    const qsizetype start = unitOfByte(from);
    // Both ends are converted before the edit, while the offsets still match the text. A to below
    // from counts as from, which makes the call a plain insertion.
    const qsizetype end = unitOfByte(std::max(from, to));
    replaceExactly(start, end, QString::fromUtf8(utf8));
}

char32_t MemoryTextBox::codePointBefore(qsizetype position) const {
    if (position <= 0)
        return 0;
    const QChar last = text_[position - 1];
    // A surrogate without its partner is returned as its own value.
    if (last.isLowSurrogate() && position >= 2 && text_[position - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text_[position - 2], last);
    return last.unicode();
}

char32_t MemoryTextBox::codePointAt(qsizetype position) const {
    if (position >= text_.size())
        return 0;
    const QChar first = text_[position];
    if (first.isHighSurrogate() && position + 1 < text_.size() &&
        text_[position + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text_[position + 1]);
    return first.unicode();
}

bool MemoryTextBox::isWholeWordAt(qsizetype start, qsizetype end) const {
    // Both edges must pass: "cat" in "concat" fails at its start, between "n" and "c".
    return textrules::isWordEdge(codePointBefore(start), codePointAt(start)) &&
           textrules::isWordEdge(codePointBefore(end), codePointAt(end));
}

qsizetype MemoryTextBox::find(const QString& what, qsizetype start, qsizetype end, int options) {
    if (what.isEmpty())
        return -1;
    const qsizetype size = text_.size();
    if (end < 0 || end > size)
        end = size;
    // The range ends are exact code units; only a split surrogate pair moves, inwards.
    qsizetype from = snapPosition(text_, start, Snap::Forward, false);
    end = snapPosition(text_, end, Snap::Backward, false);
    const Qt::CaseSensitivity cs =
        (options & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    while (from <= end) {
        const qsizetype match = text_.indexOf(what, from, cs);
        // indexOf gives the earliest match, so if this one runs past the end, later ones do too.
        if (match < 0 || match + what.size() > end)
            return -1;
        if (!(options & FindWholeWord) || isWholeWordAt(match, match + what.size())) {
            if (!(options & FindNoHighlight))
                select(match, match + what.size());
            return match;
        }
        // The search resumes one unit further, not after the whole match, so overlapping
        // candidates are still tried. from grows each time, which ends the loop.
        from = snapPosition(text_, match + 1, Snap::Forward, false);
    }
    return -1;
}

const std::vector<qsizetype>& MemoryTextBox::lineStarts() const {
    if (!lineStartsValid_) {
        lineStarts_.assign(1, 0);
        for (qsizetype i = 0; i < text_.size(); ++i) {
            const int breakLength = textrules::lineBreakLengthAt(text_, i);
            if (breakLength > 0) {
                // Stepping over the rest of the break keeps the LF of a CR LF from counting as a
                // second one. "a\r\nb" gives the starts 0 and 3.
                i += breakLength - 1;
                lineStarts_.push_back(i + 1);
            }
        }
        lineStartsValid_ = true;
    }
    return lineStarts_;
}

int MemoryTextBox::lineFromChar(qsizetype position) const {
    const auto& starts = lineStarts();
    position = std::clamp<qsizetype>(position, 0, text_.size());
    return int(std::upper_bound(starts.begin(), starts.end(), position) - starts.begin()) - 1;
}

int MemoryTextBox::lineCount() const {
    return int(lineStarts().size());
}

qsizetype MemoryTextBox::lineIndex(int line) const {
    if (line < 0)
        line = lineFromChar(selStart_);
    const auto& starts = lineStarts();
    return line < int(starts.size()) ? starts[line] : -1;
}

qsizetype MemoryTextBox::lineLength(qsizetype position) const {
    const int line = lineFromChar(position < 0 ? selStart_ : position);
    const auto& starts = lineStarts();
    const qsizetype begin = starts[line];
    if (line + 1 == int(starts.size()))
        return text_.size() - begin;
    const qsizetype next = starts[line + 1];
    const bool crLf = next - begin >= 2 && text_[next - 2] == u'\r' && text_[next - 1] == u'\n';
    return next - begin - (crLf ? 2 : 1);
}

void MemoryTextBox::lineScroll(int lines) {
    firstVisibleLine_ = std::clamp(firstVisibleLine_ + lines, 0, lineCount() - 1);
}

void MemoryTextBox::reportSelectionIfChanged() {
    if (selStart_ == reportedSelStart_ && selLength_ == reportedSelLength_)
        return;
    // The new values are stored before the call, so a handler that moves the selection is compared
    // with them and does not get the same report again.
    reportedSelStart_ = selStart_;
    reportedSelLength_ = selLength_;
    if (events_)
        events_->onSelChange();
}

} // namespace zentrel

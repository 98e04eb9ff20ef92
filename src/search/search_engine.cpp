// Finding and replacing in one document, on its UTF-8 text where the control holds it.
#include "search/search_engine.h"

#include "base/progress.h"
#include "documents/textbox/text_position_rules.h"
#include "editing/case_mapping.h"
#include "search/text_matcher.h"
#include "search/text_view.h"

namespace zentrel {
namespace {

constexpr qsizetype CancelCheckEvery = 256; // matches between two looks at Esc
// Look-behind and "^" see this much of the text before where a search starts.
constexpr qsizetype ContextBytes = 4096;
// Searching backwards looks at a window before the selection first, growing it until a match.
constexpr qsizetype BackwardWindowBytes = 64 * 1024;

SearchOutcome found() {
    return {SearchStatus::Found, 1, {}};
}
SearchOutcome notFound() {
    return {SearchStatus::NotFound, 0, {}};
}
SearchOutcome matchFailed(const TextMatcher& matcher) {
    return {SearchStatus::MatchFailed, 0, matcher.failure()};
}

// Texts that the dialogs may hand over with half a surrogate pair are refused, not matched.
std::optional<SearchOutcome> refusal(const SearchRequest& r, const TextMatcher* matcher) {
    if (r.findWhat.isEmpty())
        return SearchOutcome{SearchStatus::EmptyRequest, 0, {}};
    if (!QStringView(r.findWhat).isValidUtf16() || !QStringView(r.replaceWith).isValidUtf16())
        return SearchOutcome{SearchStatus::BadText, 0, {}};
    if (matcher && !matcher->isValid())
        return SearchOutcome{SearchStatus::BadPattern, 0, matcher->patternError(),
                             matcher->patternErrorOffset()};
    return std::nullopt;
}

// A character boundary at or before `at`.
qsizetype boundaryBefore(const TextView& view, qsizetype at) {
    at = std::clamp<qsizetype>(at, 0, view.size());
    const qsizetype lowest = std::max<qsizetype>(0, at - 4);
    while (at > lowest) {
        const QByteArrayView b = view.range(at, at + 1);
        if (b.isEmpty() || (static_cast<unsigned char>(b[0]) & 0xC0) != 0x80)
            break;
        --at;
    }
    return at;
}

// The text from a little before `from` to its end, in place: the subject of one search.
struct Subject {
    qsizetype base = 0;
    QByteArrayView bytes;
};
Subject subjectFrom(const TextView& view, qsizetype from) {
    const qsizetype base = boundaryBefore(view, from - ContextBytes);
    return {base, view.range(base, view.size())};
}

void selectBytes(RichTextBox& box, const TextView& view, qsizetype start, qsizetype end) {
    const qsizetype unitStart = view.unitOf(start);
    box.setSelStart(unitStart);
    box.setSelLength(view.unitOf(end) - unitStart);
}

} // namespace

ReplacementTemplate ReplacementTemplate::parse(const QString& replaceWith) {
    ReplacementTemplate t;
    t.before = replaceWith;
    const std::pair<const char*, Mode> escapes[] = {
        {"\\&", Match}, {"\\U", Upper}, {"\\L", Lower}, {"\\C", Proper}};
    const char* decisive = nullptr;
    for (const auto& [escape, mode] : escapes) {
        if (replaceWith.contains(QLatin1String(escape))) {
            decisive = escape;
            t.mode = mode;
        }
    }
    if (decisive) {
        const qsizetype at = replaceWith.indexOf(QLatin1String(decisive));
        t.before = replaceWith.left(at);
        t.after = replaceWith.mid(at + 2);
    }
    return t;
}

QString ReplacementTemplate::build(QStringView matched) const {
    switch (mode) {
    case Literal:
        return before;
    case Match:
        return before + matched.toString() + after;
    case Upper:
        return before + toUpperCase(matched.toString()) + after;
    case Lower:
        return before + toLowerCase(matched.toString()) + after;
    case Proper:
        return before + toProperCase(matched.toString()) + after;
    }
    return before;
}

namespace {

qsizetype nextCharacterAt(QByteArrayView bytes, qsizetype at) {
    return at + textrules::utf8SequenceLength(static_cast<unsigned char>(bytes[at]));
}

// Downwards from the selection: plain text from one character past its start (so repeated
// searches step from match to match), a regular expression from its end, or within it.
SearchOutcome findDown(const SearchRequest& r, RichTextBox& box, TextMatcher& matcher,
                       const TextView& view, qsizetype startByte, qsizetype endByte) {
    const bool inSelection = r.scope == SearchScope::SelectedText;
    qsizetype from = endByte;
    qsizetype notEmptyAt = -1;
    if (!r.regularExpression) {
        const QByteArrayView at = view.range(startByte, startByte + 1);
        from = at.isEmpty() ? startByte + 1 : nextCharacterAt(at, 0) + startByte;
    } else if (inSelection) {
        from = startByte;
    } else if (startByte == endByte) {
        notEmptyAt = endByte; // an empty match at the caret would be found again and again
    }
    const Subject subject = subjectFrom(view, from);
    const qsizetype limit = inSelection ? endByte : view.size();
    TextMatcher::Match m;
    const auto result = matcher.find(subject.bytes, from - subject.base, limit - subject.base,
                                     notEmptyAt < 0 ? -1 : notEmptyAt - subject.base, m);
    if (result == TextMatcher::Result::Failed)
        return matchFailed(matcher);
    if (result == TextMatcher::Result::NotFound)
        return notFound();
    selectBytes(box, view, subject.base + m.start, subject.base + m.end);
    return found();
}

// Upwards: the last match that ends at or before the selection start, looked for in a window
// before it that grows until it holds one, so a near match costs what is near.
SearchOutcome findUp(const SearchRequest& r, RichTextBox& box, TextMatcher& matcher,
                     const TextView& view, qsizetype startByte) {
    for (qsizetype window = BackwardWindowBytes;; window *= 4) {
        const qsizetype windowStart = boundaryBefore(view, startByte - window);
        const Subject subject = subjectFrom(view, windowStart);
        const qsizetype limit = startByte - subject.base;
        qsizetype from = windowStart - subject.base;
        qsizetype previousEnd = -1;
        std::optional<TextMatcher::Match> last;
        TextMatcher::Match m;
        for (;;) {
            const auto result = matcher.find(subject.bytes, from, limit, previousEnd, m);
            if (result == TextMatcher::Result::Failed)
                return matchFailed(matcher);
            // An empty match at the caret would be found again and again.
            if (result == TextMatcher::Result::NotFound || (m.start == m.end && m.start == limit))
                break;
            last = m;
            // Regular expressions go on after the match; plain matches may overlap.
            from = r.regularExpression ? m.end : nextCharacterAt(subject.bytes, m.start);
            previousEnd = r.regularExpression ? m.end : -1;
        }
        if (last) {
            selectBytes(box, view, subject.base + last->start, subject.base + last->end);
            return found();
        }
        if (windowStart == 0)
            return notFound();
    }
}

} // namespace

SearchOutcome SearchEngine::findMatch(const SearchRequest& r, RichTextBox& box) {
    if (auto refused = refusal(r, nullptr))
        return *refused;
    TextMatcher matcher(r);
    if (auto refused = refusal(r, &matcher))
        return *refused;
    const ControlTextView view(box);
    const qsizetype selStart = box.selStart();
    const qsizetype startByte = view.byteOf(selStart);
    if (!r.down)
        return findUp(r, box, matcher, view, startByte);
    return findDown(r, box, matcher, view, startByte, view.byteOf(selStart + box.selLength()));
}

SearchOutcome SearchEngine::replaceAllInDocument(const SearchRequest& r, RichTextBox& box,
                                                 Progress* progress) {
    if (auto refused = refusal(r, nullptr))
        return *refused;
    TextMatcher matcher(r);
    if (auto refused = refusal(r, &matcher))
        return *refused;
    const ControlTextView view(box);
    const qsizetype selStart = box.selStart();
    const qsizetype selEnd = selStart + box.selLength();
    const bool inSelection = r.scope == SearchScope::SelectedText;
    // Plain replacing starts at the selection start; a regular expression sees the whole text.
    const qsizetype begin = r.regularExpression && !inSelection ? 0 : view.byteOf(selStart);
    const qsizetype selEndByte = view.byteOf(selEnd);
    const qsizetype end = inSelection ? selEndByte : view.size();
    // The whole text where the control holds it: no copy is made to search it.
    const QByteArrayView text = view.range(0, view.size());

    // Only the stretch from the first match to the end of the last one is rebuilt and set, so
    // the edit (and its undo step) is no larger than what changed.
    QByteArray result;
    qsizetype first = -1;
    qsizetype pos = begin;
    qsizetype count = 0;
    PercentSteps steps(progress, text.size());
    const ReplacementTemplate replacement = ReplacementTemplate::parse(r.replaceWith);
    const QByteArray literal = r.replaceWith.toUtf8();
    qsizetype previousEnd = -1;
    TextMatcher::Match m;

    for (;;) {
        if (progress && count % CancelCheckEvery == 0 && progress->cancelRequested()) {
            progress->clear();
            return {SearchStatus::Cancelled, 0, {}};
        }
        const auto found = matcher.find(text, pos, end, previousEnd, m);
        if (found == TextMatcher::Result::Failed) {
            if (progress)
                progress->clear();
            return matchFailed(matcher); // nothing is changed on a half-done search
        }
        if (found == TextMatcher::Result::NotFound)
            break;
        steps.at(m.start);
        if (first < 0) {
            first = m.start;
            // The result is at most a little longer than the rest of the text, as a rule.
            const qsizetype rest = end - m.start;
            result.reserve(rest + (literal.size() > m.end - m.start ? rest / 4 : 0));
        } else {
            result.append(text.sliced(pos, m.start - pos));
        }
        if (r.regularExpression && replacement.mode != ReplacementTemplate::Literal)
            result.append(
                replacement.build(QString::fromUtf8(text.sliced(m.start, m.end - m.start)))
                    .toUtf8());
        else
            result.append(literal);
        pos = m.end;
        previousEnd = pos;
        ++count;
        if (m.start == m.end && pos >= end)
            break;
    }
    if (progress)
        progress->clear();
    if (count == 0)
        return notFound();

    const qsizetype replacedBytes = pos - first;
    const qsizetype resultBytes = result.size();
    box.setRedraw(false);
    // Exact bytes: a match that began or ended inside a CR LF pair ("\n" on its own) keeps
    // the other half as it was.
    box.replaceUtf8(first, pos, result);
    result = QByteArray();
    if (inSelection) {
        // The selection still covers the replaced text.
        const ControlTextView after(box);
        box.setSelStart(selStart);
        box.setSelLength(after.unitOf(selEndByte + resultBytes - replacedBytes) - selStart);
    } else {
        box.setSelStart(std::min(selStart, box.length()));
    }
    box.setRedraw(true);
    box.refresh();
    return {SearchStatus::Replaced, count, {}};
}

} // namespace zentrel

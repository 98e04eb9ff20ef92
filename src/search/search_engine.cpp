// Finding and replacing in one document.
#include "search/search_engine.h"

#include "base/progress.h"
#include "editing/case_mapping.h"
#include "search/plain_find.h"

namespace zentrel {
namespace {

constexpr qsizetype CancelCheckEvery = 256; // matches between two looks at Esc

SearchOutcome found() {
    return {SearchStatus::Found, 1, {}};
}
SearchOutcome notFound() {
    return {SearchStatus::NotFound, 0, {}};
}

int findOptions(const SearchRequest& r) {
    return (r.MatchCase ? FindMatchCase : 0) | (r.WholeWord ? FindWholeWord : 0);
}

// Line breaks inside the control are CR LF: "^", "$" and "." must take CR, LF and CR LF as
// line ends, or "$" would sit between CR and LF.
const QString LineEndVerb = QStringLiteral("(*ANYCRLF)");

// The next match at or after `from`; a match that is empty and sits where the previous match
// ended is skipped, so an empty match always moves the search on. `text` ends where the
// search range ends; what lies before `from` stays visible to anchors and look-behind.
// Subjects are valid UTF-16 (see matchableText), so the library need not check them: its own
// check looks at the whole subject on every call, which made a replace-all cost the text's
// length once per match.
constexpr QRegularExpression::MatchOptions Unchecked =
    QRegularExpression::DontCheckSubjectStringMatchOption;

QRegularExpressionMatch nextMatch(const QRegularExpression& re, QStringView text, qsizetype from,
                                  qsizetype notEmptyAt) {
    QRegularExpressionMatch m = re.match(text, from, QRegularExpression::NormalMatch, Unchecked);
    if (m.hasMatch() && m.capturedLength() == 0 && m.capturedStart() == notEmptyAt) {
        if (from >= text.size())
            return QRegularExpressionMatch();
        qsizetype next = from + 1;
        if (next < text.size() && text.at(from).isHighSurrogate() && text.at(next).isLowSurrogate())
            ++next;
        m = re.match(text, next, QRegularExpression::NormalMatch, Unchecked);
    }
    return m;
}

// The text to match in: the text itself (shared, not copied), or for text holding a stray
// surrogate (which the library refuses) a copy with U+FFFD in its place, of the same length.
QString matchableText(const QString& text) {
    if (QStringView(text).isValidUtf16())
        return text;
    QString cleaned = text;
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        const QChar c = cleaned.at(i);
        if (c.isHighSurrogate() && i + 1 < cleaned.size() && cleaned.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            cleaned[i] = QChar::ReplacementCharacter;
    }
    return cleaned;
}

} // namespace

QRegularExpression compilePattern(const SearchRequest& request) {
    QRegularExpression::PatternOptions options =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!request.MatchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(LineEndVerb + request.FindWhat, options);
}

SearchOutcome badPattern(const QRegularExpression& pattern) {
    // The position counts in the pattern as the user typed it.
    const qsizetype offset =
        std::max<qsizetype>(0, pattern.patternErrorOffset() - LineEndVerb.size());
    return {SearchStatus::BadPattern, 0, pattern.errorString(), offset};
}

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

SearchOutcome SearchEngine::FindMatch(const SearchRequest& r, RichTextBox& box) {
    if (r.FindWhat.isEmpty())
        return {SearchStatus::EmptyRequest, 0, {}};
    const qsizetype selStart = box.selStart();
    const qsizetype selEnd = selStart + box.selLength();

    if (!r.RegularExpression) {
        if (r.Down) {
            // From one past the selection start, so repeated searches step from match to match.
            const qsizetype end = r.Scope == SearchScope::SelectedText ? selEnd : -1;
            return box.find(r.FindWhat, selStart + 1, end, findOptions(r)) >= 0 ? found()
                                                                                : notFound();
        }
        // One character more than the range, so whole-word matching sees the real neighbour.
        const QString text = box.textRange(0, selStart + 1);
        const qsizetype at =
            findPlainBackward(text, r.FindWhat, selStart, r.MatchCase, r.WholeWord);
        if (at < 0)
            return notFound();
        box.setSelStart(at);
        box.setSelLength(r.FindWhat.size());
        return found();
    }

    const QRegularExpression re = compilePattern(r);
    if (!re.isValid())
        return badPattern(re);
    const QString text = matchableText(box.text());
    QRegularExpressionMatch m;
    if (r.Down) {
        if (r.Scope == SearchScope::SelectedText) {
            m = nextMatch(re, QStringView(text).first(selEnd), selStart, -1);
        } else {
            // An empty match right at the caret would be found again and again.
            m = nextMatch(re, text, selEnd, selStart == selEnd ? selEnd : -1);
        }
    } else {
        // The last of the successive matches in the text before the selection start.
        const QStringView before = QStringView(text).first(selStart);
        qsizetype from = 0;
        qsizetype previousEnd = -1;
        for (;;) {
            QRegularExpressionMatch next = nextMatch(re, before, from, previousEnd);
            if (!next.hasMatch())
                break;
            if (next.capturedLength() == 0 && next.capturedStart() == selStart)
                break;
            m = next;
            previousEnd = next.capturedEnd();
            from = previousEnd;
        }
    }
    if (!m.hasMatch())
        return notFound();
    box.setSelStart(m.capturedStart());
    box.setSelLength(m.capturedLength());
    return found();
}

SearchOutcome SearchEngine::ReplaceAllInDocument(const SearchRequest& r, RichTextBox& box,
                                                 Progress* progress) {
    if (r.FindWhat.isEmpty())
        return {SearchStatus::EmptyRequest, 0, {}};
    QRegularExpression re;
    if (r.RegularExpression) {
        re = compilePattern(r);
        if (!re.isValid())
            return badPattern(re);
    }
    const QString text = box.text();
    const qsizetype selStart = box.selStart();
    const qsizetype selEnd = selStart + box.selLength();
    const bool inSelection = r.Scope == SearchScope::SelectedText;
    // Plain replacing starts at the selection start; a regular expression sees the whole text.
    const qsizetype begin = r.RegularExpression && !inSelection ? 0 : selStart;
    const qsizetype end = inSelection ? selEnd : text.size();
    const QString subject = r.RegularExpression ? matchableText(text) : text;
    const QStringView range = QStringView(subject).first(end);
    const QStringView original = QStringView(text).first(end);

    // Only the stretch from the first match to the end of the last one is rebuilt and set, so
    // the edit (and its undo step) is no larger than what changed.
    QString result;
    qsizetype first = -1;
    qsizetype pos = begin;
    qsizetype count = 0;
    PercentSteps steps(progress, text.size());
    const ReplacementTemplate replacement = ReplacementTemplate::parse(r.ReplaceWith);
    qsizetype previousEnd = -1;

    for (;;) {
        if (progress && count % CancelCheckEvery == 0 && progress->cancelRequested()) {
            progress->clear();
            return {SearchStatus::Cancelled, 0, {}};
        }
        qsizetype at = -1;
        qsizetype length = 0;
        QString replaced;
        if (!r.RegularExpression) {
            at = findPlainForward(text, r.FindWhat, pos, end, r.MatchCase, r.WholeWord);
            length = r.FindWhat.size();
        } else {
            const QRegularExpressionMatch m = nextMatch(re, range, pos, previousEnd);
            if (m.hasMatch()) {
                at = m.capturedStart();
                length = m.capturedLength();
                replaced = replacement.build(original.sliced(at, length));
            }
        }
        if (at < 0)
            break;
        steps.at(at);
        if (first < 0) {
            first = at;
            // The result is at most a little longer than the rest of the text, as a rule.
            result.reserve(end - at + (r.ReplaceWith.size() > length ? (end - at) / 4 : 0));
        } else {
            result.append(original.sliced(pos, at - pos));
        }
        result.append(r.RegularExpression ? replaced : r.ReplaceWith);
        pos = at + length;
        previousEnd = pos;
        ++count;
    }
    if (progress)
        progress->clear();
    if (count == 0)
        return notFound();

    // A selection never splits a CR LF pair; a match that began or ended inside one ("\n" on
    // its own) widens the replaced stretch by the other half, kept as it was.
    auto insidePair = [&](qsizetype at) {
        return at > 0 && at < text.size() && text.at(at - 1) == u'\r' && text.at(at) == u'\n';
    };
    if (insidePair(first)) {
        --first;
        result.prepend(QLatin1Char('\r'));
    }
    if (insidePair(pos)) {
        ++pos;
        result.append(QLatin1Char('\n'));
    }

    box.setRedraw(false);
    box.setSelStart(first);
    box.setSelLength(pos - first);
    box.setSelText(result);
    if (inSelection) {
        // The selection still covers the replaced text.
        box.setSelStart(selStart);
        box.setSelLength(selEnd - selStart + result.size() - (pos - first));
    } else {
        box.setSelStart(std::min(selStart, box.length()));
    }
    box.setRedraw(true);
    box.refresh();
    return {SearchStatus::Replaced, count, {}};
}

} // namespace zentrel

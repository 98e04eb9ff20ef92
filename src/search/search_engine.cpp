// Finding and replacing in one document.
#include "search/search_engine.h"

#include "app/progress.h"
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

// The next match at or after `from`; a match that is empty and sits where the previous match
// ended is skipped, so an empty match always moves the search on.
QRegularExpressionMatch nextMatch(const QRegularExpression& re, const QString& text, qsizetype from,
                                  qsizetype notEmptyAt) {
    QRegularExpressionMatch m = re.match(text, from);
    if (m.hasMatch() && m.capturedLength() == 0 && m.capturedStart() == notEmptyAt) {
        if (from >= text.size())
            return QRegularExpressionMatch();
        qsizetype next = from + 1;
        if (next < text.size() && text.at(from).isHighSurrogate() && text.at(next).isLowSurrogate())
            ++next;
        m = re.match(text, next);
    }
    return m;
}

} // namespace

QRegularExpression compilePattern(const SearchRequest& request) {
    QRegularExpression::PatternOptions options =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!request.MatchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(request.FindWhat, options);
}

QString patternErrorText(const QRegularExpression& pattern) {
    return QStringLiteral("Bad regular expression: ") + pattern.errorString() +
           QStringLiteral(" at position ") + QString::number(pattern.patternErrorOffset()) +
           QLatin1Char('.');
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
        return before + ToUpperCase(matched.toString()) + after;
    case Lower:
        return before + ToLowerCase(matched.toString()) + after;
    case Proper:
        return before + ToProperCase(matched.toString()) + after;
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
        const QString text = box.textRange(0, selStart);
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
        return {SearchStatus::BadPattern, 0, patternErrorText(re)};
    const QString text = box.text();
    QRegularExpressionMatch m;
    if (r.Down) {
        if (r.Scope == SearchScope::SelectedText) {
            m = nextMatch(re, text, selStart, -1);
            if (m.hasMatch() && m.capturedEnd() > selEnd)
                m = QRegularExpressionMatch();
        } else {
            // An empty match right at the caret would be found again and again.
            m = nextMatch(re, text, selEnd, selStart == selEnd ? selEnd : -1);
        }
    } else {
        // The last of the successive matches that lie before the selection start.
        qsizetype from = 0;
        qsizetype previousEnd = -1;
        for (;;) {
            QRegularExpressionMatch next = nextMatch(re, text, from, previousEnd);
            if (!next.hasMatch() || next.capturedEnd() > selStart)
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
            return {SearchStatus::BadPattern, 0, patternErrorText(re)};
    }
    const QString text = box.text();
    const qsizetype selStart = box.selStart();
    const qsizetype selEnd = selStart + box.selLength();
    const bool inSelection = r.Scope == SearchScope::SelectedText;
    // Plain replacing starts at the selection start; a regular expression sees the whole text.
    const qsizetype begin = r.RegularExpression && !inSelection ? 0 : selStart;
    const qsizetype end = inSelection ? selEnd : text.size();

    QString result;
    result.reserve(text.size());
    result.append(QStringView(text).first(begin));
    qsizetype pos = begin;
    qsizetype count = 0;
    PercentSteps steps(progress, text.size());
    const ReplacementTemplate replacement = ReplacementTemplate::parse(r.ReplaceWith);
    qsizetype previousEnd = -1;

    for (;;) {
        if (progress && count % CancelCheckEvery == 0 && progress->cancelRequested()) {
            if (progress)
                progress->clear();
            return {SearchStatus::Cancelled, 0, {}};
        }
        qsizetype at = -1;
        qsizetype length = 0;
        QString replaced;
        if (!r.RegularExpression) {
            at = findPlainForward(text, r.FindWhat, pos, end, r.MatchCase, r.WholeWord);
            length = r.FindWhat.size();
            replaced = r.ReplaceWith;
        } else {
            const QRegularExpressionMatch m = nextMatch(re, text, pos, previousEnd);
            if (m.hasMatch() && m.capturedEnd() <= end) {
                at = m.capturedStart();
                length = m.capturedLength();
                replaced = replacement.build(m.capturedView());
            }
        }
        if (at < 0)
            break;
        steps.at(at);
        result.append(QStringView(text).mid(pos, at - pos));
        result.append(replaced);
        pos = at + length;
        previousEnd = pos;
        ++count;
    }
    if (progress)
        progress->clear();
    if (count == 0)
        return notFound();

    if (inSelection) {
        result.append(QStringView(text).mid(pos, end - pos));
        box.setRedraw(false);
        box.setSelStart(selStart);
        box.setSelLength(selEnd - selStart);
        box.setSelText(result.mid(selStart));
    } else {
        result.append(QStringView(text).mid(pos));
        box.setRedraw(false);
        box.setText(result);
        box.setSelStart(std::min(selStart, box.length()));
    }
    box.setRedraw(true);
    box.refresh();
    return {SearchStatus::Replaced, count, {}};
}

} // namespace zentrel

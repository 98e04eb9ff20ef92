// Plain-text finding with the text control's match-case and whole-word rules.
#include "search/plain_find.h"

#include "documents/textbox/text_position_rules.h"

namespace zentrel {
namespace {

// Searches forward and backward for plain text, with whole-word matching as a second test on each
// candidate. The bounds limit where a match may lie, but isWholeWordMatch() looks at the full
// text, so neighbours outside them still decide. The two code point helpers supply those
// neighbours, or 0 past either end of the text.
char32_t codePointBefore(QStringView text, qsizetype at) {
    if (at <= 0 || at > text.size())
        return 0;
    const QChar last = text.at(at - 1);
    // A surrogate pair is read as one code point, so the word rule judges the whole character and
    // not half of it.
    if (last.isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(at - 2), last);
    return last.unicode();
}

char32_t codePointAt(QStringView text, qsizetype at) {
    if (at < 0 || at >= text.size())
        return 0;
    const QChar first = text.at(at);
    if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(at + 1));
    return first.unicode();
}

bool isEdge(QStringView text, qsizetype at) {
    return textrules::isWordEdge(codePointBefore(text, at), codePointAt(text, at));
}

} // namespace

bool isWholeWordMatch(QStringView text, qsizetype at, qsizetype length) {
    return isEdge(text, at) && isEdge(text, at + length);
}

qsizetype findPlainForward(QStringView text, QStringView what, qsizetype from, qsizetype to,
                           bool matchCase, bool wholeWord) {
    if (what.isEmpty())
        return -1;
    if (to < 0 || to > text.size())
        to = text.size();
    from = std::max<qsizetype>(0, from);
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Cut at `to`, so indexOf() cannot report a match running past it.
    const QStringView range = text.first(to);
    while (from + what.size() <= to) {
        const qsizetype at = range.indexOf(what, from, cs);
        if (at < 0)
            return -1;
        if (!wholeWord || isWholeWordMatch(text, at, what.size()))
            return at;
        // One step on, not a whole match, so overlapping candidates are tried too: "cat" in
        // "concat cat" fails at 3 and is found at 7.
        from = at + 1;
    }
    return -1;
}

qsizetype findPlainBackward(QStringView text, QStringView what, qsizetype end, bool matchCase,
                            bool wholeWord) {
    if (what.isEmpty())
        return -1;
    end = std::min(end, text.size());
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The last start that still fits: 7 for three characters and an `end` of 10.
    qsizetype from = end - what.size();
    while (from >= 0) {
        const qsizetype at = text.lastIndexOf(what, from, cs);
        if (at < 0)
            return -1;
        if (!wholeWord || isWholeWordMatch(text, at, what.size()))
            return at;
        // A rejected match at 0 gives -1, which must end the loop: lastIndexOf() counts a negative
        // start from the text's end.
        from = at - 1;
    }
    return -1;
}

} // namespace zentrel

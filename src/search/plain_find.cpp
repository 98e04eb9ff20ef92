// Plain-text finding with the text control's match-case and whole-word rules.
#include "search/plain_find.h"

namespace zentrel {
namespace {

bool isWholeWordAt(QStringView text, qsizetype at, qsizetype length) {
    if (at > 0 && isWordCharacter(text.at(at - 1)))
        return false;
    const qsizetype end = at + length;
    return end >= text.size() || !isWordCharacter(text.at(end));
}

} // namespace

bool isWordCharacter(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return true;
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

qsizetype findPlainForward(QStringView text, QStringView what, qsizetype from, qsizetype to,
                           bool matchCase, bool wholeWord) {
    if (what.isEmpty())
        return -1;
    if (to < 0 || to > text.size())
        to = text.size();
    from = std::max<qsizetype>(0, from);
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringView range = text.first(to);
    while (from + what.size() <= to) {
        const qsizetype at = range.indexOf(what, from, cs);
        if (at < 0)
            return -1;
        if (!wholeWord || isWholeWordAt(text, at, what.size()))
            return at;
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
    qsizetype from = end - what.size();
    while (from >= 0) {
        const qsizetype at = text.lastIndexOf(what, from, cs);
        if (at < 0)
            return -1;
        if (!wholeWord || isWholeWordAt(text, at, what.size()))
            return at;
        from = at - 1;
    }
    return -1;
}

} // namespace zentrel

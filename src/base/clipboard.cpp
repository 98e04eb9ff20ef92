// Line breaks of text crossing the clipboard.
#include "base/clipboard.h"

namespace zentrel {
namespace {

// Rewrites CR LF, LF and lone CR breaks as one chosen break in a single pass, copying the text
// between breaks in whole stretches from the index kept in from.
QString rebreak(QStringView text, QStringView lineBreak) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out.append(text.sliced(from, i - from));
        out.append(lineBreak);
        // CR LF is one break: the LF is skipped here.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    out.append(text.sliced(from));
    return out;
}

} // namespace

QString withLfLineBreaks(QStringView text) {
    return rebreak(text, u"\n");
}

QString withCrLfLineBreaks(QStringView text) {
    return rebreak(text, u"\r\n");
}

} // namespace zentrel

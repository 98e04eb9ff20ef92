// The backslash escapes of the program's text files.
#include "base/text_escapes.h"

namespace zentrel {

// Turns text into escaped form and back, each direction in one pass over the characters. Reader
// and writer need the same TextEscapes: text written under one set of rules may be refused under
// another, as "\t" is when tab is off.
QString escapeText(QStringView text, const TextEscapes& rules) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            continue;
        case '\n':
            out += QLatin1String("\\n");
            continue;
        case '\r':
            out += QLatin1String("\\r");
            continue;
        case '\t':
            if (rules.tab) {
                out += QLatin1String("\\t");
                continue;
            }
            break;
        case 0:
            if (rules.nul) {
                out += QLatin1String("\\0");
                continue;
            }
            break;
        default:
            break;
        }
        // Backslashes and line breaks have already gone through continue, so they get no second
        // backslash here. With leading "[", the text "[a[" becomes "\[a[".
        if (rules.always.contains(c) || (i == 0 && rules.leading.contains(c)))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

std::optional<QString> unescapeText(QStringView text, const TextEscapes& rules, QChar stop,
                                    qsizetype* end) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Tested before the backslash, so an escaped stop character is consumed below and does not
        // end the text. With stop "=" and "=" in the rules, "a\=b=c" gives "a=b" and *end 4.
        if (!stop.isNull() && c == stop)
            break;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // Steps to the character after the backslash; the loop's own ++i then moves past it.
        if (++i >= text.size())
            return std::nullopt;
        const QChar e = text.at(i);
        switch (e.unicode()) {
        case '\\':
            out += QLatin1Char('\\');
            continue;
        case 'n':
            out += QLatin1Char('\n');
            continue;
        case 'r':
            out += QLatin1Char('\r');
            continue;
        case 't':
            if (rules.tab) {
                out += QLatin1Char('\t');
                continue;
            }
            return std::nullopt;
        case '0':
            if (rules.nul) {
                out += QChar(0);
                continue;
            }
            return std::nullopt;
        default:
            if (rules.always.contains(e) || rules.leading.contains(e)) {
                out += e;
                continue;
            }
            return std::nullopt;
        }
    }
    // Equals the text's size when no stop was met. The nullopt returns leave *end untouched.
    if (end)
        *end = i;
    return out;
}

} // namespace zentrel

// The markup writer: plain text as one paragraph per line in one font.
#include "tools/rtf_text.h"

#include <algorithm>

namespace zentrel {
namespace {

void appendHexByte(QString& out, int byte) {
    static const char hex[] = "0123456789abcdef";
    out += QLatin1String("\\'");
    out += QLatin1Char(hex[(byte >> 4) & 0xF]);
    out += QLatin1Char(hex[byte & 0xF]);
}

// A font name as the font table holds it: ";" ends the name there, braces and backslashes
// would end or open groups.
QString fontTableName(const QString& name) {
    QString out;
    for (const QChar c : name) {
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
            c == QLatin1Char('\\') || c.unicode() < 32)
            continue;
        out += c;
    }
    return out.isEmpty() ? QStringLiteral("Courier New") : out;
}

} // namespace

QString textToRtf(QStringView text, const TextFont& font, const CodePage& ansi) {
    QString out;
    out.reserve(text.size() + text.size() / 8 + 200);
    out += QLatin1String("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil ");
    out += fontTableName(font.name);
    out += QLatin1String(";}}\r\n\\uc1\\pard\\plain\\f0\\fs");
    out += QString::number(std::clamp(font.size, 1, 1638) * 2);
    if (font.bold)
        out += QLatin1String("\\b");
    if (font.italic)
        out += QLatin1String("\\i");
    out += QLatin1Char(' ');

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == '\r' && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
            out += QLatin1String("\\par\r\n");
            ++i;
        } else if (c == '\t') {
            out += QLatin1String("\\tab ");
        } else if (c == '\\' || c == '{' || c == '}') {
            out += QLatin1Char('\\');
            out += QChar(c);
        } else if (c < 32 || c == 127) {
            appendHexByte(out, c); // a lone CR or LF, or another control, kept as it is
        } else if (c < 127) {
            out += QChar(c);
        } else {
            out += QLatin1String("\\u");
            out += QString::number(int(qint16(c)));
            const int byte = ansi.fromUnicode(c);
            if (byte >= 0x80)
                appendHexByte(out, byte);
            else
                out += QLatin1Char('?');
        }
    }
    out += QLatin1Char('}');
    return out;
}

} // namespace zentrel

// ANSI text lines.
#include "resources/ansi_lines.h"

#include "documents/code_page.h"

namespace zentrel {

// Turns code page bytes into lines and back, one byte for each character, and splits plain text at
// the same line breaks. Reading accepts any bytes and notes the first NUL and whether the last
// line was ended. Writing stops at the first character without a byte and hands back no bytes, so
// a caller cannot save half a text.
AnsiLines readAnsiLines(QByteArrayView bytes, const CodePage& ansi) {
    AnsiLines read;
    read.endsWithLineBreak = true;
    QString line;
    bool open = false; // a line has begun and not yet ended
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r' || byte == '\n') {
            read.lines.append(line);
            line.clear();
            open = false;
            // Skips the LF of a pair, so "a", CR, LF, "b" gives two lines, not three.
            if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        if (byte == 0 && read.firstNulLine == 0)
            read.firstNulLine = int(read.lines.size()) + 1;
        line.append(QChar(ansi.toUnicode(byte)));
        open = true;
    }
    if (open) {
        read.lines.append(line);
        read.endsWithLineBreak = false;
    }
    return read;
}

AnsiLinesWrite writeAnsiLines(const QStringList& lines, const CodePage& ansi) {
    AnsiLinesWrite written;
    QByteArray bytes;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        for (qsizetype i = 0; i < line.size(); ++i) {
            char32_t c = line.at(i).unicode();
            // A surrogate pair is looked up as one character, so a failure reports the full code
            // point.
            if (line.at(i).isHighSurrogate() && i + 1 < line.size() &&
                line.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(line.at(i), line.at(i + 1));
                ++i;
            }
            const int byte = ansi.fromUnicode(c);
            if (byte < 0) {
                written.unheld = c;
                written.unheldLine = int(n) + 1;
                return written;
            }
            bytes.append(char(byte));
        }
        bytes.append("\r\n", 2);
    }
    written.bytes = bytes;
    return written;
}

QStringList splitTextLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(line);
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        line.append(c);
    }
    // Added even when empty: "a" and LF give two lines here but one in readAnsiLines.
    lines.append(line);
    return lines;
}

} // namespace zentrel

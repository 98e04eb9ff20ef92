// Text files of lines in the ANSI code page (the clip libraries and the project files): bytes
// to lines and back. Line breaks are read as CR LF, a lone LF or a lone CR and written as CR LF.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zentrel {

class CodePage;

struct AnsiLines {
    QStringList lines;
    bool endsWithLineBreak = false; // the last line has its line break (true for an empty file)
    int firstNulLine = 0;           // 1-based line of the first NUL byte, 0 when there is none
};

AnsiLines readAnsiLines(QByteArrayView bytes, const CodePage& ansi);

struct AnsiLinesWrite {
    QByteArray bytes;    // empty when the write failed
    char32_t unheld = 0; // the first character the code page has no byte for
    int unheldLine = 0;  // its 1-based line
    bool ok() const { return unheld == 0; }
};

// Every line followed by CR LF. A character the code page cannot hold is never written as
// "?": the write fails instead.
AnsiLinesWrite writeAnsiLines(const QStringList& lines, const CodePage& ansi);

// A text split into lines at CR LF, lone CR and lone LF; an empty text is one empty line.
QStringList splitTextLines(const QString& text);

} // namespace zentrel

// The clip library file "*.zlb": reader, writer and the line-by-line changes, side by side.
// Text in the ANSI code page, every line ended by CR LF:
//
//   !LIBRARY=<library name>        line 1; a file is a library when it begins with "!LIBRARY"
//   !TEXT=<entry name>             an entry header: a line whose first five characters are "!TEXT"
//   <text lines>                   up to the next line beginning with "!", or the end of the file;
//                                  a text line beginning with "!" is stored as "\!..."
//   !                              the terminator the program writes after every entry's text
//
// Lines between a terminator and the next header belong to no entry: they are ignored when
// read and kept when the file is rewritten. The hot spot of an entry is the first "\^" of its
// text. Entry names are compared exactly; two entries may share a name (the first is read,
// editing rewrites and deleting removes them all).
//
// A file is read whole and checked before it is used: a library that holds NUL bytes, or that
// ends in the middle of a line (the program ends every line it writes), is damaged; it is
// listed as such and never rewritten.
#pragma once

#include "resources/ansi_lines.h"
#include "resources/resource_files.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zentrel {

class CodePage;

// Larger files are refused unread.
inline constexpr qsizetype LargestClipLibraryFile = qsizetype(16) << 20;

struct ClipLibraryRead {
    bool isLibrary = false; // empty, or the first line does not begin with "!LIBRARY": not listed
    FileDamage damage = FileDamage::None;
    int damageLine = 0; // 1-based line where the damage was found (0: the whole file)
    QString name;       // the library's name: line 1 from its 10th character
    QStringList lines;  // every line as stored, escapes in place; empty unless ok()
    bool ok() const { return isLibrary && damage == FileDamage::None; }
};

ClipLibraryRead readClipLibrary(QByteArrayView bytes, const CodePage& ansi);

// Every line followed by CR LF; a character the code page cannot hold fails the write.
AnsiLinesWrite writeClipLibrary(const QStringList& lines, const CodePage& ansi);

// --- Entries, read from a library's lines ---

bool isClipEntryHeader(const QString& line);  // first five characters "!TEXT"
QString clipEntryHeader(const QString& name); // "!TEXT=" + name

// The names of every header line, in file order.
QStringList clipEntryNames(const QStringList& lines);
// The text of the first entry whose header is exactly "!TEXT=" + name: its lines joined with
// CR LF, escapes removed; empty when no entry has that name.
QString clipEntryText(const QStringList& lines, const QString& name);

// --- The changes; each returns the new lines ---

// A new library: "!LIBRARY=" + name, an entry "Empty Entry" holding "Empty", the terminator.
QStringList newClipLibraryLines(const QString& name);
// Line 1 becomes "!LIBRARY=" + name; every other line stays.
QStringList withClipLibraryName(const QStringList& lines, const QString& name);
// The entry appended after every existing line, text escaped, then the terminator.
QStringList withClipEntryAppended(const QStringList& lines, const QString& name,
                                  const QString& text);
// Every entry named `oldName` gets the new name and text (in its place).
QStringList withClipEntryReplaced(const QStringList& lines, const QString& oldName,
                                  const QString& newName, const QString& text);
// Every entry named `name` removed with its text and terminator.
QStringList withoutClipEntry(const QStringList& lines, const QString& name);

// The hot spot marker.
inline QString hotSpotMarker() {
    return QStringLiteral("\\^");
}

} // namespace zentrel

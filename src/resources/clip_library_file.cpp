// The clip library file format.
#include "resources/clip_library_file.h"

#include "resources/ansi_lines.h"

namespace zentrel {
namespace {

// Turns the bytes of a clip library into lines and makes each change as a pure function from one
// list of lines to the next. readClipLibrary checks the bytes and gives lines with the escapes
// still in place. The entry functions look for header lines in that list, and writeClipLibrary
// turns the result back into bytes. Nothing is kept between calls, so a change reaches the disk
// only when a caller writes the returned list. The structure rests on lines beginning with "!",
// which is why text going in is escaped and text coming out is unescaped.
const QLatin1String LibraryMark("!LIBRARY");
const QLatin1String EntryMark("!TEXT");

bool beginsWithBang(const QString& line) {
    return line.startsWith(QLatin1Char('!'));
}

// Empty text gives no lines, so the header is followed directly by its terminator. A text line
// "!x" becomes "\!x" here and clipEntryText turns it back; stored as it is, it would end the entry
// early.
QStringList escapedTextLines(const QString& text) {
    QStringList lines;
    if (text.isEmpty())
        return lines;
    for (const QString& line : splitTextLines(text))
        lines.append(beginsWithBang(line) ? QLatin1Char('\\') + line : line);
    return lines;
}

// The line after an entry's text: its header's following lines up to, and with, the first
// line that begins with "!". An entry header found there belongs to the next entry and is
// kept (a hand-made file may leave out a terminator).
qsizetype endOfEntry(const QStringList& lines, qsizetype header) {
    // With a header at 1, text at 2 and 3 and "!" at 4 the result is 5; with "!TEXT=b" at 4 it is
    // 4. The result is past the header in each case, so the loops that jump to it move on.
    qsizetype i = header + 1;
    while (i < lines.size() && !beginsWithBang(lines.at(i)))
        ++i;
    if (i < lines.size() && !isClipEntryHeader(lines.at(i)))
        ++i;
    return i;
}

} // namespace

ClipLibraryRead readClipLibrary(QByteArrayView bytes, const CodePage& ansi) {
    ClipLibraryRead read;
    read.isLibrary = bytes.startsWith(QByteArrayView("!LIBRARY"));
    if (!read.isLibrary)
        return read;
    // Tested before decoding, so a library that is too large is reported without a name.
    if (bytes.size() > LargestClipLibraryFile) {
        read.damage = FileDamage::TooLarge;
        return read;
    }
    AnsiLines file = readAnsiLines(bytes, ansi);
    // "!LIBRARY=" is nine characters long, so the name starts at index 9. It is taken before the
    // damage checks so that a library damaged further on can still be listed by name.
    read.name = file.lines.value(0).mid(9);
    if (file.firstNulLine) {
        read.damage = FileDamage::BinaryData;
        read.damageLine = file.firstNulLine;
        return read;
    }
    // The program ends every line it writes; a last line without its break was cut off, unless
    // it is a whole terminator.
    if (!file.endsWithLineBreak && file.lines.constLast() != QLatin1String("!")) {
        read.damage = FileDamage::Truncated;
        read.damageLine = int(file.lines.size());
        return read;
    }
    // Handed over only after every check has passed; a damaged library leaves `lines` empty, so
    // there is nothing a caller could change and write back.
    read.lines = std::move(file.lines);
    return read;
}

AnsiLinesWrite writeClipLibrary(const QStringList& lines, const CodePage& ansi) {
    return writeAnsiLines(lines, ansi);
}

bool isClipEntryHeader(const QString& line) {
    return line.startsWith(EntryMark);
}

QString clipEntryHeader(const QString& name) {
    return QStringLiteral("!TEXT=") + name;
}

QStringList clipEntryNames(const QStringList& lines) {
    QStringList names;
    for (const QString& line : lines)
        if (isClipEntryHeader(line))
            names.append(line.mid(6));
    // Duplicate names stay in the list, one for each header, so positions match the headers in the
    // file.
    return names;
}

QString clipEntryText(const QStringList& lines, const QString& name) {
    const qsizetype header = lines.indexOf(clipEntryHeader(name));
    if (header < 0)
        return {};
    QStringList text;
    for (qsizetype i = header + 1; i < lines.size() && !beginsWithBang(lines.at(i)); ++i) {
        const QString& line = lines.at(i);
        // Only a backslash before "!" is removed. The hot spot marker "\^" is left in the text for
        // the code that inserts it.
        text.append(line.startsWith(QLatin1String("\\!")) ? line.mid(1) : line);
    }
    return text.join(QStringLiteral("\r\n"));
}

QStringList newClipLibraryLines(const QString& name) {
    return {QString(LibraryMark) + QLatin1Char('=') + name,
            clipEntryHeader(QStringLiteral("Empty Entry")), QStringLiteral("Empty"),
            QStringLiteral("!")};
}

QStringList withClipLibraryName(const QStringList& lines, const QString& name) {
    QStringList changed = lines;
    const QString header = QString(LibraryMark) + QLatin1Char('=') + name;
    if (changed.isEmpty())
        changed.append(header);
    else
        changed[0] = header;
    return changed;
}

QStringList withClipEntryAppended(const QStringList& lines, const QString& name,
                                  const QString& text) {
    QStringList changed = lines;
    // If the last existing entry has no terminator, this header ends it, since it begins with "!"
    // too.
    changed.append(clipEntryHeader(name));
    changed.append(escapedTextLines(text));
    changed.append(QStringLiteral("!"));
    return changed;
}

QStringList withClipEntryReplaced(const QStringList& lines, const QString& oldName,
                                  const QString& newName, const QString& text) {
    const QString oldHeader = clipEntryHeader(oldName);
    QStringList changed;
    // The loop walks the old lines only, so a new header equal to the old one is not matched
    // again. The replaced entry gets a terminator even where the old one had none.
    for (qsizetype i = 0; i < lines.size();) {
        if (lines.at(i) != oldHeader) {
            changed.append(lines.at(i++));
            continue;
        }
        changed.append(clipEntryHeader(newName));
        changed.append(escapedTextLines(text));
        changed.append(QStringLiteral("!"));
        i = endOfEntry(lines, i);
    }
    return changed;
}

QStringList withoutClipEntry(const QStringList& lines, const QString& name) {
    const QString header = clipEntryHeader(name);
    QStringList changed;
    for (qsizetype i = 0; i < lines.size();) {
        if (lines.at(i) != header)
            changed.append(lines.at(i++));
        else
            i = endOfEntry(lines, i);
    }
    return changed;
}

} // namespace zentrel

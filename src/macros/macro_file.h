// The macro file ("MACRO.DOT" and its working copy "MACRO.TMP") and the export file (*.exm):
// reader and writer side by side. Every number is a signed 16-bit little-endian integer;
// text is single-byte text in the ANSI code page.
//
//   macro file:   count M, then M macro blocks, oldest first (an empty file holds none)
//   export file:  exactly one macro block
//   macro block:  name (16 bytes, space-padded), description (100 bytes, space-padded),
//                 action count N (0..3000), N actions (kind, second, third), then exactly
//                 twenty command records for slots 1 to 20
//   record:       kind, then ten tagged values: tag 0 empty; tag 2 + a number;
//                 tag 8 + length L + L bytes of text
//
// Readers take a file whole and check all of it before anything is used: a count out of
// range, an unknown tag, a negative length, a file that ends early or goes on after its last
// block is refused with the fault and its offset, never read in part.
#pragma once

#include "macros/macro.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zentrel {

class CodePage;

inline constexpr int MacroNameLength = 16;
inline constexpr int MacroDescriptionLength = 100;

struct MacroBlock {
    QString name;        // as stored: MacroNameLength characters, padded with spaces
    QString description; // as stored: MacroDescriptionLength characters; may hold CR LF
    Macro macro;

    // The name as lists show it and lookups compare it: without surrounding spaces.
    QString shownName() const { return name.trimmed(); }
    friend bool operator==(const MacroBlock&, const MacroBlock&) = default;
};

// A block for a name and description as typed: each cut to its length and padded with spaces.
MacroBlock makeMacroBlock(const QString& name, const QString& description, const Macro& macro);

// Two names are the same macro when they are equal without surrounding spaces, ignoring case.
bool sameMacroName(const QString& a, const QString& b);

enum class MacroFileFault {
    None,
    Truncated,      // the file ends inside a count, a block, a record or a text
    BadBlockCount,  // a negative number of blocks
    BadActionCount, // an action count outside 0..3000
    UnknownTag,     // a value tag other than 0, 2 and 8
    BadTextLength,  // a negative text length
    TrailingBytes,  // bytes after the last block
};

struct MacroFileRead {
    QList<MacroBlock> blocks; // empty unless the whole file was good
    MacroFileFault fault = MacroFileFault::None;
    qsizetype faultOffset = 0; // where the fault was found
    bool ok() const { return fault == MacroFileFault::None; }
};

MacroFileRead readMacroFile(QByteArrayView bytes, const CodePage& ansi);
MacroFileRead readExportFile(QByteArrayView bytes, const CodePage& ansi); // one block

struct MacroFileWrite {
    QByteArray bytes;      // empty when the write failed
    char32_t unheld = 0;   // the first character the code page has no byte for
    bool tooLarge = false; // a text over 32767 bytes, over 3000 actions, over 32767 blocks
    bool ok() const { return unheld == 0 && !tooLarge; }
};

// Texts the code page cannot hold are never written as "?", and nothing is cut to fit: the
// write fails instead.
MacroFileWrite writeMacroFile(const QList<MacroBlock>& blocks, const CodePage& ansi);
MacroFileWrite writeExportFile(const MacroBlock& block, const CodePage& ansi);

} // namespace zentrel

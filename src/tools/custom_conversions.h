// The user's own character conversions, kept in "custom.cnv" in the program folder: reading
// the file, the edits of the Custom conversion dialog, and the pair list that dialog shows.
//
// The file is ANSI text, one item a line, lines ended by CR LF. Each conversion is an empty
// line, a header "[" + name + "]" and one "source=target" line per pair (ANSI byte codes 0 to
// 255 in decimal, e.g. "232=159"). A conversion's pairs run up to the next empty line, the next
// line beginning with "[", or the end of the file; conversions are numbered 1, 2, ... in file
// order, as conversion codes and records refer to them.
//
//   CustomConversionFile file = readCustomConversions(path, ansi);      // the Custom tab
//   ToolOutcome added = addCustomConversion(path, "x2", pairs, ansi);   // New, then Ok
//   ToolOutcome edited = replaceCustomConversionPairs(path, name, pairs, ansi); // Edit, Ok
//   ToolOutcome deleted = deleteCustomConversion(path, name, ansi);     // Delete
//   CustomPairs table = customConversionPairs(path, n, ansi);           // applying number n
//
// A rewrite writes the whole new file and then puts it in place of the old one in one rename,
// so a failure leaves the old file as it was. A file that holds anything else than the lines
// above is damaged: reading says at which line, and applying a conversion refuses it rather
// than reading part of it.
#pragma once

#include "documents/code_page.h"
#include "tools/character_map.h"
#include "tools/tool_outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <span>
#include <vector>

namespace zentrel {

inline constexpr int MaxConversionNameLength = 32;

struct CustomConversion {
    QString name; // as the header holds it
    std::vector<CodePair> pairs;
    int headerLine = 0; // counted from 1
};

struct CustomConversionFile {
    int error = 0; // error number when the file could not be read (error::FileNotFound: none)
    QList<CustomConversion> conversions;
    int damagedLine = 0; // the first line that is neither header, pair nor empty; 0: none
};

CustomConversionFile parseCustomConversions(QByteArrayView bytes, const CodePage& ansi);
CustomConversionFile readCustomConversions(const QString& path, const CodePage& ansi);

// The file's bytes after each edit: pure functions, so the rewrite rules can be checked byte
// for byte. Names are compared exactly with the headers' names.
QByteArray withConversionAppended(QByteArrayView file, const QString& name,
                                  std::span<const CodePair> pairs, const CodePage& ansi);
// Every pair line of the conversion named `name` gives way to `pairs`, written right after its
// header; the rest of the file is copied line by line. No such header: the file as it was.
QByteArray withPairsReplaced(QByteArrayView file, const QString& name,
                             std::span<const CodePair> pairs, const CodePage& ansi);
// The conversion's header, its pair lines and the empty line that ends it are left out.
QByteArray withConversionDeleted(QByteArrayView file, const QString& name, const CodePage& ansi);

// A name the file can hold: 1 to 32 characters once its surrounding spaces are removed, no
// control characters, every character in the ANSI page. The failure says why not.
ToolFailure checkConversionName(const QString& name, const CodePage& ansi);

// New conversion: the name without its surrounding spaces; refused (DuplicateName) when a
// conversion of the same name, ignoring case and surrounding spaces, is in the file. A missing
// file is created.
ToolOutcome addCustomConversion(const QString& path, const QString& name,
                                std::span<const CodePair> pairs, const CodePage& ansi);
ToolOutcome replaceCustomConversionPairs(const QString& path, const QString& name,
                                         std::span<const CodePair> pairs, const CodePage& ansi);
ToolOutcome deleteCustomConversion(const QString& path, const QString& name, const CodePage& ansi);

// The pairs of conversion `number` (from 1), in file order, for CharacterMap. Fails when the
// file cannot be read, is damaged, or has no such conversion.
struct CustomPairs {
    ToolFailure failure;
    std::vector<CodePair> pairs;
};
CustomPairs customConversionPairs(const QString& path, int number, const CodePage& ansi);

// The pair list of the dialog: "a" Tab "=>" Tab "b" for each pair, kept sorted by that text
// (ignoring case; an entry equal to one listed goes after it). Pairs are written in this order,
// so of two pairs with one source the one listed first wins.
QString pairEntryText(const CodePair& pair, const CodePage& ansi);
void insertPairSorted(std::vector<CodePair>& pairs, const CodePair& pair, const CodePage& ansi);

} // namespace zentrel

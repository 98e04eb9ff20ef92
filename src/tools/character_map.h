// Character-for-character conversion of a text: the fifteen code page tables of the Central
// European letters, the ANSI <-> DOS page pair and custom conversions all become one
// CharacterMap, which mapCharacters() applies to a whole text in one pass. Mapping never
// changes the text's length, so every position stays where it was.
#pragma once

#include "documents/code_page.h"

#include <QString>
#include <QStringView>

#include <array>
#include <span>
#include <vector>

namespace zentrel {

class Progress;

// The code page tables, numbered 1 to 15 as conversion codes and records know them. Each
// holds the ANSI byte codes of the letters č ć đ š ž Č Ć Đ Š Ž, in that order.
inline constexpr int CodePageTableCount = 15;
inline constexpr int PlainLettersTable = 15; // "None": a target only
struct CodePageTable {
    const char* name;
    std::array<unsigned char, 10> letters;
};
// Table 1 to 15; any other number is a programming error (checked by the caller).
const CodePageTable& codePageTable(int number);
inline bool isSourceTable(int number) {
    return number >= 1 && number < PlainLettersTable;
}
inline bool isTargetTable(int number) {
    return number >= 1 && number <= PlainLettersTable;
}

// One source code and the code it becomes, both ANSI byte codes.
struct CodePair {
    unsigned char source = 0;
    unsigned char target = 0;
    friend bool operator==(const CodePair&, const CodePair&) = default;
};

class CharacterMap {
public:
    // Changes nothing.
    CharacterMap();
    // Each pair's source character (through the ANSI page) becomes its target character. A
    // source code below 32 never converts, and of two pairs with one source the first wins.
    CharacterMap(std::span<const CodePair> pairs, const CodePage& ansi);
    // Code page table to code page table (isSourceTable(from), isTargetTable(to)).
    static CharacterMap betweenTables(int from, int to, const CodePage& ansi);
    // ANSI to DOS: every character becomes the ANSI character whose byte the OEM page gives it
    // (so the text, saved as ANSI bytes, reads right on DOS); a character of the ANSI page the
    // OEM page lacks becomes "?"; characters of neither page stay.
    static CharacterMap ansiToOem(const CodePage& ansi, const CodePage& oem);
    // DOS to ANSI: every ANSI character is taken as the OEM byte it stands for and becomes the
    // character that byte means in the OEM page.
    static CharacterMap oemToAnsi(const CodePage& ansi, const CodePage& oem);

    char16_t operator()(char16_t unit) const { return map_[unit]; }
    bool changesNothing() const { return identity_; }

private:
    void set(char16_t from, char16_t to);
    std::vector<char16_t> map_; // indexed by UTF-16 unit; surrogates always map to themselves
    bool identity_ = true;
};

struct MappedText {
    QString text;
    bool cancelled = false;
};

// Maps every character of `text`. Shows progress and stops, leaving no result, when the user
// cancels through `progress`.
MappedText mapCharacters(QStringView text, const CharacterMap& map, Progress* progress = nullptr);

} // namespace zentrel

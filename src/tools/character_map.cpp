// Character maps and the code page tables.
#include "tools/character_map.h"

#include "base/progress.h"

namespace zentrel {
namespace {

// Builds lookup tables that turn one character into another and applies them to whole texts. A map
// starts with every UTF-16 unit standing for itself, and single entries are then overwritten
// through set(), which also notes whether anything changed. Code page tables are first turned into
// ten byte pairs and reach the map through the pair constructor, while the DOS conversions write
// their entries directly. mapCharacters() only reads the finished map, one lookup per unit.
const std::array<CodePageTable, CodePageTableCount> tables = {{
    {"Yuscii", {0x7E, 0x7D, 0x7C, 0x7B, 0x60, 0x5E, 0x5D, 0x5C, 0x5B, 0x40}},
    {"CP1250", {0xE8, 0xE6, 0xF0, 0x9A, 0x9E, 0xC8, 0xC6, 0xD0, 0x8A, 0x8E}},
    {"CP852", {0x9F, 0x86, 0xD0, 0xE7, 0xA7, 0xAC, 0x8F, 0xD1, 0xE6, 0xA6}},
    {"Latin 2", {0xE8, 0xE6, 0xF0, 0xB9, 0xBE, 0xC8, 0xC6, 0xD0, 0xA9, 0xAE}},
    {"Custom 1", {0x5B, 0x5D, 0x40, 0x23, 0x5C, 0x7B, 0x7D, 0x5E, 0x7E, 0x7C}},
    {"Custom 2", {0x81, 0x86, 0x94, 0x84, 0x82, 0x9A, 0x8F, 0x99, 0x8E, 0x90}},
    {"Custom 3", {0xA6, 0xA9, 0xAA, 0xAB, 0xAC, 0xA7, 0xA8, 0xB0, 0xB1, 0xB2}},
    {"Mac Custom", {0x8C, 0x96, 0xCF, 0x8B, 0xBE, 0x81, 0x84, 0xCE, 0xCC, 0xAE}},
    {"Mac Custom Win", {0xE5, 0xF1, 0xF0, 0xE3, 0xE6, 0xC5, 0xD1, 0xD0, 0xC3, 0xC6}},
    {"Racunari", {0xA6, 0xA9, 0xAA, 0xAB, 0xAC, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2}},
    {"Slovenian", {0x8B, 0xA9, 0xAA, 0xD4, 0x9D, 0x98, 0xAF, 0xB0, 0xD3, 0x9E}},
    {"Moj Mikro", {0xA7, 0xAD, 0xAF, 0xA9, 0xAB, 0xA6, 0xAC, 0xAE, 0xA8, 0xAA}},
    {"JUS 015", {0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4}},
    {"Standard", {0x97, 0x99, 0x9A, 0x9B, 0x9C, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4}},
    {"None", {0x63, 0x63, 0x64, 0x73, 0x7A, 0x43, 0x43, 0x44, 0x53, 0x5A}},
}};

// Characters below this code are never converted (line breaks, Tabs and other controls).
constexpr int FirstConvertedCode = 32;

// A text is mapped in pieces of this many characters, the cancel request polled between them.
constexpr qsizetype PieceLength = 4096;

} // namespace

// Numbers count from 1, so table 1 is element 0. at() throws std::out_of_range for 0 or 16 instead
// of reading outside the array.
const CodePageTable& codePageTable(int number) {
    return tables.at(size_t(number - 1));
}

CharacterMap::CharacterMap() : map_(0x10000) {
    for (size_t i = 0; i < map_.size(); ++i)
        map_[i] = char16_t(i);
}

// Characters without a pair keep the identity entry of the delegated constructor. As a text is
// mapped with one lookup per character, pairs never chain: with A to B and B to A the two letters
// trade places.
CharacterMap::CharacterMap(std::span<const CodePair> pairs, const CodePage& ansi) : CharacterMap() {
    std::vector<bool> seen(256, false);
    for (const CodePair& pair : pairs) {
        if (pair.source < FirstConvertedCode || seen[pair.source])
            continue;
        seen[pair.source] = true;
        set(ansi.toUnicode(pair.source), ansi.toUnicode(pair.target));
    }
}

CharacterMap CharacterMap::betweenTables(int from, int to, const CodePage& ansi) {
    const CodePageTable& source = codePageTable(from);
    const CodePageTable& target = codePageTable(to);
    std::array<CodePair, 10> pairs;
    // Letter i of one table goes with letter i of the other, so the order within the rows matters.
    // From table 2 to table 15 the first two pairs are 0xE8 to 0x63 and 0xE6 to 0x63; with a
    // shared target the conversion cannot be undone.
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {source.letters[i], target.letters[i]};
    return CharacterMap(pairs, ansi);
}

CharacterMap CharacterMap::ansiToOem(const CodePage& ansi, const CodePage& oem) {
    CharacterMap map;
    for (int byte = 0x80; byte < 0x100; ++byte) {
        // Characters of the OEM page that the ANSI page lacks: shown as the ANSI character of
        // their OEM byte, like every other.
        const char16_t oemCharacter = oem.toUnicode(static_cast<unsigned char>(byte));
        if (ansi.fromUnicode(oemCharacter) < 0)
            map.set(oemCharacter, ansi.toUnicode(static_cast<unsigned char>(byte)));
    }
    // The character's OEM byte is read back through the ANSI page; a negative code means the OEM
    // page has no byte for it.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const char16_t character = ansi.toUnicode(static_cast<unsigned char>(byte));
        const int oemByte = oem.fromUnicode(character);
        map.set(character,
                oemByte < 0 ? u'?' : ansi.toUnicode(static_cast<unsigned char>(oemByte)));
    }
    return map;
}

CharacterMap CharacterMap::oemToAnsi(const CodePage& ansi, const CodePage& oem) {
    CharacterMap map;
    for (int byte = 0x80; byte < 0x100; ++byte)
        map.set(ansi.toUnicode(static_cast<unsigned char>(byte)),
                oem.toUnicode(static_cast<unsigned char>(byte)));
    return map;
}

void CharacterMap::set(char16_t from, char16_t to) {
    if (QChar::isSurrogate(from) || QChar::isSurrogate(to))
        return; // single-byte pages hold no surrogates; a half pair must never appear
    map_[from] = to;
    // An entry written as itself leaves the flag alone, so converting between equal tables still
    // counts as changing nothing.
    if (from != to)
        identity_ = false;
}

MappedText mapCharacters(QStringView text, const CharacterMap& map, Progress* progress) {
    const qsizetype n = text.size();
    ToolProgress run(progress, n);
    if (map.changesNothing())
        return {text.toString(), false};
    // The buffer has no defined contents until the loop has written every position, so a cancelled
    // run must not hand it out.
    QString out(n, Qt::Uninitialized);
    const char16_t* src = text.utf16();
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    // 10000 characters go in pieces starting at 0, 4096 and 8192, the last one cut off at 10000.
    for (qsizetype at = 0; at < n; at += PieceLength) {
        if (run.stopAt(at, PieceLength))
            return {QString(), true};
        const qsizetype end = std::min(n, at + PieceLength);
        for (qsizetype i = at; i < end; ++i)
            dst[i] = map(src[i]);
    }
    return {out, false};
}

} // namespace zentrel

// Position rules both text controls share: pair snapping, word characters and UTF-8 walking.
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>
#include <cstring>

namespace zentrel::textrules {

// Which way a position inside a CR LF pair or a surrogate pair moves: a selection start moves
// back and a selection end forward, so a selection always covers whole pairs.
enum class Snap { Backward, Forward };

// `position` clamped to [0, text.size()] and moved out of a surrogate pair (and, with
// `crLfToo`, out of a CR LF pair) in the `snap` direction.
qsizetype snapPosition(QStringView text, qsizetype position, Snap snap, bool crLfToo = true);

// Letters, digits, marks and "_" make words for the whole-word find option.
bool isWordCodePoint(char32_t codePoint);
// A whole-word match has no word character on both sides of either of its edges.
bool isWordEdge(char32_t before, char32_t after);

// Lines end at CR LF, at a lone CR and at a lone LF; returns the break's length at `position`
// (2, 1 or 0 when no break starts there).
int lineBreakLengthAt(QStringView text, qsizetype position);

// Byte offset inside UTF-8 `bytes` that lies `units` UTF-16 code units from its start, moved
// out of a 4-byte character (a surrogate pair) in the `snap` direction, and out of a CR LF pair
// too when `crLfToo`. Clamped to the bytes given.
qsizetype utf8OffsetOfUnits(QByteArrayView bytes, qsizetype units, Snap snap, bool crLfToo);

// Number of bytes of the UTF-8 character starting with `leadByte` (1 for stray bytes).
int utf8SequenceLength(unsigned char leadByte);
// The code point of the character at the start of `bytes`, or 0 when there is none.
char32_t decodeUtf8At(QByteArrayView bytes);
// The code point of the character that ends at the end of `bytes`, or 0 when there is none.
char32_t decodeUtf8Before(QByteArrayView bytes);

// Strict check: no overlong forms, no encoded surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

// Whole-file scans skip plain ASCII eight bytes at a time. The length (a multiple of 8) of the
// run at the start of `data` holding no byte at or above 0x80 and, with `controlsToo`, none
// below 14 either (NUL, CR, LF and the other controls that scans look at one by one).
inline qsizetype asciiWordsPrefix(const unsigned char* data, qsizetype size, bool controlsToo) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    // Subtracting 14 from each byte sets the high bit of exactly the bytes below 14; a borrow
    // only crosses into the next byte from such a byte, which stops the run anyway.
    const std::uint64_t lowest = controlsToo ? ones * 14 : 0;
    qsizetype i = 0;
    while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (((word - lowest) | word) & highBits)
            break;
        i += 8;
    }
    return i;
}

// True when no byte is at or above 0x80.
inline bool isAscii(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = asciiWordsPrefix(data, bytes.size(), false);
    for (; i < bytes.size(); ++i) {
        if (data[i] >= 0x80)
            return false;
    }
    return true;
}

} // namespace zentrel::textrules

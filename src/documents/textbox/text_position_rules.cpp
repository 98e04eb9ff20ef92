// Position rules both text controls share: pair snapping, word characters and UTF-8 walking.
#include "documents/textbox/text_position_rules.h"

#include <QChar>

namespace zentrel::textrules {

// Answers questions about positions, characters and line breaks from the text or bytes passed in,
// and keeps no state. snapPosition works on UTF-16 text, and utf8OffsetOfUnits applies the same
// pair rules while counting through UTF-8. That count and the two decoders take character lengths
// from the lead byte alone, without checking the bytes that follow. isValidUtf8 is the strict
// check and does its own decoding.
qsizetype snapPosition(QStringView text, qsizetype position, Snap snap, bool crLfToo) {
    const qsizetype size = text.size();
    // Both ends return early, so the reads at position - 1 and position below stay inside the
    // text.
    if (position <= 0)
        return 0;
    if (position >= size)
        return size;
    const QChar before = text[position - 1];
    const QChar at = text[position];
    const bool insideSurrogates = before.isHighSurrogate() && at.isLowSurrogate();
    const bool insideCrLf = crLfToo && before == u'\r' && at == u'\n';
    // With a pair at 3 and 4, position 4 becomes 3 going backward and 5 going forward.
    if (insideSurrogates || insideCrLf)
        return snap == Snap::Backward ? position - 1 : position + 1;
    return position;
}

bool isWordCodePoint(char32_t codePoint) {
    if (codePoint == U'_')
        return true;
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool isWordEdge(char32_t before, char32_t after) {
    // 0 stands for no character, at the start or end of the text, so a match there always has an
    // edge.
    const bool wordBefore = before != 0 && isWordCodePoint(before);
    const bool wordAfter = after != 0 && isWordCodePoint(after);
    return !(wordBefore && wordAfter);
}

int lineBreakLengthAt(QStringView text, qsizetype position) {
    if (position < 0 || position >= text.size())
        return 0;
    if (text[position] == u'\n')
        return 1;
    if (text[position] != u'\r')
        return 0;
    // A position on the LF of a CR LF gives 1, as for a lone LF, so a caller walking the text must
    // step over the whole break at its CR.
    return position + 1 < text.size() && text[position + 1] == u'\n' ? 2 : 1;
}

int utf8SequenceLength(unsigned char leadByte) {
    if (leadByte < 0xC0)
        return 1; // ASCII, or a stray continuation byte counted on its own
    if (leadByte < 0xE0)
        return 2;
    if (leadByte < 0xF0)
        return 3;
    if (leadByte < 0xF8)
        return 4;
    return 1;
}

qsizetype utf8OffsetOfUnits(QByteArrayView bytes, qsizetype units, Snap snap, bool crLfToo) {
    const qsizetype size = bytes.size();
    qsizetype offset = 0;
    qsizetype counted = 0;
    while (offset < size && counted < units) {
        // The length is cut to the bytes left, so a character truncated at the end cannot carry
        // the offset past the size.
        const int length = std::min<qsizetype>(
            utf8SequenceLength(static_cast<unsigned char>(bytes[offset])), size - offset);
        // A 4-byte character is a surrogate pair in UTF-16; shorter ones are one code unit.
        const int width = length == 4 ? 2 : 1;
        // For "a" and a 4-byte character, 2 units fall inside the pair: the result is 1 backward
        // and 5 forward.
        if (counted + width > units) // the position falls between the two halves of a pair
            return snap == Snap::Backward ? offset : offset + length;
        counted += width;
        offset += length;
    }
    if (crLfToo && offset > 0 && offset < size && bytes[offset - 1] == '\r' &&
        bytes[offset] == '\n')
        return snap == Snap::Backward ? offset - 1 : offset + 1;
    return offset;
}

char32_t decodeUtf8At(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const int length = utf8SequenceLength(lead);
    // A single byte, or a character cut off by the end of the view, gives the lead byte's own
    // value.
    if (length == 1 || length > bytes.size())
        return lead;
    // The shift leaves the payload bits of the lead byte: five for length 2, four for 3, three for
    // 4. E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return codePoint;
}

char32_t decodeUtf8Before(QByteArrayView bytes) {
    qsizetype start = bytes.size();
    if (start == 0)
        return 0;
    // A character has at most four bytes, so the walk back over continuation bytes stops there
    // even in malformed input. For "a" C3 A9 it goes from A9 to C3 and decodes U+00E9.
    const qsizetype lowest = std::max<qsizetype>(0, start - 4);
    --start;
    while (start > lowest && (static_cast<unsigned char>(bytes[start]) & 0xC0) == 0x80)
        --start;
    return decodeUtf8At(bytes.sliced(start));
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        // Skips whole blocks of eight ASCII bytes; the branch below takes the ASCII bytes left
        // over one at a time.
        i += asciiWordsPrefix(data + i, size - i, false);
        if (i >= size)
            break;
        const unsigned char c = data[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        // C0 and C1 could only start overlong forms, and leads above F4 only values past U+10FFFF,
        // so they fall through to the rejection with stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            codePoint = c & 0x1F;
            smallest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            codePoint = c & 0x0F;
            smallest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            codePoint = c & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        // Checked before the loop reads the continuation bytes, so a truncated last character is
        // rejected without reading past the end.
        if (i + length > size)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (data[i + k] & 0x3F);
        }
        // E0 80 AF decodes to 0x2F, below the 0x800 that needs three bytes, and ED A0 80 to the
        // surrogate 0xD800; both are rejected.
        if (codePoint < smallest || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace zentrel::textrules

// Walking a text control's text from a position to the next character of a kind (a line break,
// a word delimiter) in chunks, so that a command costs the length of the stretch it walks and
// never the length of the document:
//   const qsizetype lineStart = scanBack(box, box.selStart(), isLineBreak);
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <algorithm>

namespace zentrel {

inline constexpr qsizetype ScanChunk = 1024;

// CR or LF: either ends a line (a document with mixed line breaks keeps lone ones).
inline bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The character at `position`, or NUL outside the text.
inline QChar charAt(const RichTextBox& box, qsizetype position) {
    if (position < 0 || position >= box.length())
        return QChar(0);
    const QString one = box.textRange(position, 1);
    return one.isEmpty() ? QChar(0) : one.at(0);
}

// Moves back from `position` while the character before it does not satisfy `stop`, but not
// further back than `floor`: the position just after the stopping character, or `floor`.
template <typename Stop>
qsizetype scanBack(const RichTextBox& box, qsizetype position, Stop stop, qsizetype floor = 0) {
    position = std::min(position, box.length());
    while (position > floor) {
        const qsizetype from = std::max(floor, position - ScanChunk);
        const QString piece = box.textRange(from, position - from);
        for (qsizetype i = piece.size(); i > 0; --i)
            if (stop(piece.at(i - 1)))
                return from + i;
        position = from;
    }
    return floor;
}

// The first position at or after `position` whose character satisfies `stop`, or -1.
template <typename Stop>
qsizetype scanForward(const RichTextBox& box, qsizetype position, Stop stop) {
    const qsizetype length = box.length();
    while (position < length) {
        const QString piece = box.textRange(position, std::min(ScanChunk, length - position));
        if (piece.isEmpty())
            break;
        for (qsizetype i = 0; i < piece.size(); ++i)
            if (stop(piece.at(i)))
                return position + i;
        position += piece.size();
    }
    return -1;
}

// The start of the line holding `position`: just after the line break before it.
inline qsizetype lineStartAt(const RichTextBox& box, qsizetype position) {
    return scanBack(box, position, isLineBreak);
}

// Just after the line break that ends the line holding `position` (after both halves of a
// CR LF), or the end of the text when no line break follows.
inline qsizetype nextLineStart(const RichTextBox& box, qsizetype position) {
    const qsizetype lineBreak = scanForward(box, position, isLineBreak);
    if (lineBreak < 0)
        return box.length();
    if (charAt(box, lineBreak) == QLatin1Char('\r') &&
        charAt(box, lineBreak + 1) == QLatin1Char('\n'))
        return lineBreak + 2;
    return lineBreak + 1;
}

} // namespace zentrel

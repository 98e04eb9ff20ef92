// Case changes that map character by character, so the text keeps its length and every
// position after a change stays where it was.
#pragma once

#include <QString>

namespace zentrel {

class Progress;

bool isCapitalLetter(char32_t character);
QString toUpperCase(const QString& text);
QString toLowerCase(const QString& text);
// First letter of every word a capital, every other letter small. Words are separated by
// NUL, tab, line feed, vertical tab, form feed, carriage return and space.
QString toProperCase(const QString& text);

// Text of this many characters or more shows its progress while it is inverted.
inline constexpr qsizetype InvertCaseProgressFrom = 8097;
// Capitals become small and everything else capital; returns a one-character NUL text when
// the user cancelled through `progress`.
QString invertCase(const QString& text, Progress* progress = nullptr);

} // namespace zentrel

// The backslash escapes of the program's own text files (the settings file, language files,
// and the later formats that need them): "\\" for a backslash, "\n" and "\r" for line breaks,
// and as a format chooses "\t" for a tab, "\0" for NUL, and a backslash before characters that
// would otherwise mean something in that format ("=" in a key name, "[" at a line's start).
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zentrel {

struct TextEscapes {
    bool tab = false;    // a tab is written "\t" (otherwise as it is)
    bool nul = false;    // NUL is written "\0"
    QStringView always;  // characters written with a backslash before them wherever they stand
    QStringView leading; // ... only when they are the first character
};

QString escapeText(QStringView text, const TextEscapes& rules);

// Undoes escapeText. Stops at an unescaped `stop` character (when given) and sets *end to where
// it stopped. nullopt for a backslash at the end or before a character the rules do not escape.
std::optional<QString> unescapeText(QStringView text, const TextEscapes& rules, QChar stop = {},
                                    qsizetype* end = nullptr);

} // namespace zentrel

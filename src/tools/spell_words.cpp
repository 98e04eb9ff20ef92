// Spell Check's word splitting and options.
#include "tools/spell_words.h"

#include <QList>
#include <QString>

namespace zentrel {

bool isSpellDelimiter(QChar c) {
    // The comparison with '0' already covers the space, control characters and low punctuation;
    // the list adds those from ':' upwards and the two curly double quotes. The curly apostrophe
    // U+2019 is in neither, so a word written with it stays whole.
    static const QString others = QStringLiteral("\";:'><,./?\\|+=-_){}[](*&^%$#@!~`\u201C\u201D ");
    return c.unicode() < '0' || others.contains(c);
}

// In "don't go" position 0 gives 3, and 3 gives 3 again, so a caller must step over delimiters
// itself. A negative position counts as 0.
qsizetype spellWordEnd(QStringView text, qsizetype position) {
    qsizetype end = std::max<qsizetype>(position, 0);
    while (end < text.size() && !isSpellDelimiter(text[end]))
        ++end;
    return end;
}

qsizetype spellWordLength(QStringView word) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

// "A4" passes, "123" fails for want of a capital, and "McD" fails at its small letter. Titlecase
// letters, which join a capital and a small one, fail too.
bool isWrittenInCapitals(QStringView word) {
    bool capital = false;
    for (const uint c : word.toUcs4()) {
        if (QChar::isLower(c) || QChar::category(c) == QChar::Letter_Titlecase)
            return false;
        capital = capital || QChar::isUpper(c);
    }
    return capital;
}

bool holdsDigits(QStringView word) {
    for (const uint c : word.toUcs4())
        if (QChar::isDigit(c))
            return true;
    return false;
}

bool skippedByOptions(QStringView word, const SpellOptions& options) {
    return (options.ignoreFullCaps && isWrittenInCapitals(word)) ||
           (options.ignorePartialNums && holdsDigits(word));
}

} // namespace zentrel

// How Spell Check splits a text into words, and the two options that keep words from being
// looked up. A word is a longest run of characters that are not delimiters; delimiters are
// every character below "0" (space, Tab, CR, LF, most punctuation) and
//   " ; : ' > < , . / ? \ | + = - _ ) { } [ ] ( * & ^ % $ # @ ! ~ ` “ ”
// so "don't" is "don" and "t". Words of one character are never looked up.
//   qsizetype end = spellWordEnd(text, i);          // the word is text[i, end)
//   if (spellWordLength(word) >= 2 && !skippedByOptions(word, options)) look it up
#pragma once

#include <QStringView>

namespace zentrel {

bool isSpellDelimiter(QChar c);
// The end of the word that starts at `position` (== position when a delimiter stands there).
qsizetype spellWordEnd(QStringView text, qsizetype position);
// The word's length in characters (a surrogate pair is one).
qsizetype spellWordLength(QStringView word);

struct SpellOptions {
    bool ignoreFullCaps = true;    // Spell/IgnoreFullCaps: words in capitals are not looked up
    bool ignorePartialNums = true; // Spell/IgnorePartialNums: nor words holding digits
};
// Written in capitals: at least one capital letter and no small one (letters without case,
// digits and marks may stand between).
bool isWrittenInCapitals(QStringView word);
bool holdsDigits(QStringView word);
bool skippedByOptions(QStringView word, const SpellOptions& options);

} // namespace zentrel

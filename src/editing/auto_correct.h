// Auto correct as you type: when a character that ends a word is typed, the word before the
// caret is corrected by the first rule that applies — a listed replacement (auto text), TWo
// INitial capitals, a word typed with cAPS LOCK on by accident, a small letter starting a
// sentence — unless an exception list keeps it.
//   AutoCorrect autoCorrect = AutoCorrect::fromSettings(settings);       // at start-up
//   // the document key handler, for a word-ending character, before the control types it:
//   autoCorrect.correctTyped(box, key);
// The Auto Correct and Exceptions dialogs edit it through auto_correct_lists.h.
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrel {

class SettingsStore;

struct AutoCorrectSwitches {
    bool capitalizeSentence = false; // CapitalizeSentence
    bool twoInitialCaps = false;     // TwoInitialCaps
    bool accidentalCapsLock = false; // AccidentalCapsLock
    bool autoText = false;           // AutoText
    bool anyOn() const {
        return capitalizeSentence || twoInitialCaps || accidentalCapsLock || autoText;
    }
    friend bool operator==(const AutoCorrectSwitches&, const AutoCorrectSwitches&) = default;
};

struct AutoTextPair {
    QString word;
    QString replacement;
    friend bool operator==(const AutoTextPair&, const AutoTextPair&) = default;
};

inline constexpr int MaxAutoTextPairs = 500;
// The dialog adds one less: the last key is for entries written by other means.
inline constexpr int MaxAutoTextPairsAdded = 499;
inline constexpr int MaxAutoCorrectExceptions = 100;
// The dialog's boxes take words of at most 20 and replacements of at most 50 characters.
inline constexpr int MaxAutoTextWord = 20;
inline constexpr int MaxAutoTextReplacement = 50;
// A "word" reaching further back than this without a space, tab or line break is left alone:
// looking for its start must not cost a keystroke the length of the line.
inline constexpr int MaxCorrectedWord = 1024;

// A stored entry "word | replacement" (space, bar, space; the word never holds a space).
// An entry written without the spaces around the bar is read at its first bar, both halves
// trimmed. None for an entry without a bar or with an empty word.
std::optional<AutoTextPair> parseAutoTextEntry(const QString& entry);
QString autoTextEntry(const AutoTextPair& pair);

// Whether typing `character` ends a word and runs auto correct: space and the ASCII
// punctuation and symbols except "@" (32 to 47, 58 to 63, 91 to 96, 123 to 126), Tab and
// Enter. Letters, digits, "@" and characters above 126 do not.
bool endsWord(char32_t character);

class AutoCorrect {
public:
    AutoCorrectSwitches switches;
    QList<AutoTextPair> pairs;         // keys "1" to "500", first match wins
    QStringList initialCapsExceptions; // "exIC1".. : left alone by the two-capitals rule
    QStringList firstLetterExceptions; // "exFL1".. : no capital after these words

    // Section "AutoCorrect": the switches, the pairs and the two exception lists.
    static AutoCorrect fromSettings(const SettingsStore& settings);

    // Corrects the word before the caret of `box` before the word-ending character
    // `key.keyAscii` is typed; the character itself is typed afterwards as it would have
    // been (a handler could change key.keyAscii, none does). The word is the character
    // before the caret and the characters before it back to a space, tab or line break (so
    // after a second space it ends with that space). The correction replaces the word as one
    // change, which the running typing step takes in; a selection keeps what it selected.
    // True when the text changed.
    bool correctTyped(RichTextBox& box, KeyEventArgs& key) const;
};

} // namespace zentrel

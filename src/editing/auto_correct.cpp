// Auto correct as you type.
#include "editing/auto_correct.h"

#include "editing/case_mapping.h"
#include "editing/text_scan.h"
#include "settings/settings_store.h"

namespace zentrel {
namespace {

// What ends a word looked at: a space, a tab, a line break (a lone CR in a document with
// mixed line breaks as well).
bool isWordDelimiter(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || isLineBreak(c);
}

// The start of the word that holds the characters before `end`, or -1 when it reaches back
// further than MaxCorrectedWord.
qsizetype wordStartBefore(const RichTextBox& box, qsizetype end) {
    const qsizetype floor = std::max<qsizetype>(0, end - MaxCorrectedWord);
    const qsizetype start = scanBack(box, end, isWordDelimiter, floor);
    if (start == floor && floor > 0 && !isWordDelimiter(charAt(box, floor - 1)))
        return -1;
    return start;
}

// The word around `position` as Select Word finds it, without surrounding spaces: an
// abbreviation with its full stop, the last word of a line.
QString wordAround(const RichTextBox& box, qsizetype position) {
    const qsizetype start = wordStartBefore(box, position);
    if (start < 0)
        return {};
    const QString rest = box.textRange(start, MaxCorrectedWord);
    qsizetype end = 0;
    while (end < rest.size() && !isWordDelimiter(rest[end]))
        ++end;
    return rest.left(end).trimmed();
}

QString fromUcs4(const QList<uint>& characters, qsizetype from, qsizetype count = -1) {
    const QList<uint> part = characters.mid(from, count);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size());
}

QString firstCapital(const QList<uint>& w) {
    return toUpperCase(fromUcs4(w, 0, 1)) + fromUcs4(w, 1);
}

} // namespace

std::optional<AutoTextPair> parseAutoTextEntry(const QString& entry) {
    const QString trimmed = entry.trimmed();
    AutoTextPair pair;
    if (const qsizetype separator = trimmed.indexOf(QLatin1String(" | ")); separator >= 0) {
        pair.word = trimmed.left(separator);
        pair.replacement = trimmed.mid(separator + 3);
    } else if (const qsizetype bar = trimmed.indexOf(QLatin1Char('|')); bar >= 0) {
        pair.word = trimmed.left(bar).trimmed();
        pair.replacement = trimmed.mid(bar + 1).trimmed();
    } else {
        return std::nullopt;
    }
    if (pair.word.isEmpty())
        return std::nullopt;
    return pair;
}

QString autoTextEntry(const AutoTextPair& pair) {
    return pair.word + QStringLiteral(" | ") + pair.replacement;
}

bool endsWord(char32_t c) {
    return (c >= 32 && c <= 47) || (c >= 58 && c <= 63) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 126) || c == 9 || c == 13;
}

AutoCorrect AutoCorrect::fromSettings(const SettingsStore& settings) {
    AutoCorrect a;
    a.switches.capitalizeSentence = settings.get(keys::AutoCorrectCapitalizeSentence) != 0;
    a.switches.twoInitialCaps = settings.get(keys::AutoCorrectTwoInitialCaps) != 0;
    a.switches.accidentalCapsLock = settings.get(keys::AutoCorrectAccidentalCapsLock) != 0;
    a.switches.autoText = settings.get(keys::AutoCorrectAutoText) != 0;
    for (const QString& entry : settings.readList(lists::AutoCorrectPairs))
        if (const auto pair = parseAutoTextEntry(entry))
            a.pairs << *pair;
    a.initialCapsExceptions = settings.readList(lists::AutoCorrectInitialCapsExceptions);
    a.firstLetterExceptions = settings.readList(lists::AutoCorrectFullStopExceptions);
    return a;
}

bool AutoCorrect::correctTyped(RichTextBox& box, KeyEventArgs&) const {
    if (!switches.anyOn())
        return false;
    const qsizetype caret = box.selStart();
    if (caret == 0)
        return false;
    // The character before the caret belongs to the word whatever it is.
    const qsizetype start = wordStartBefore(box, caret - 1);
    if (start < 0)
        return false;
    const QString word = box.textRange(start, caret - start);
    const QList<uint> w = word.toUcs4();

    auto correct = [&](const QString& corrected) {
        if (corrected == word)
            return false;
        const qsizetype selLength = box.selLength();
        box.replaceRange(start, word.size(), corrected);
        if (selLength > 0) {
            box.setSelStart(start + corrected.size());
            box.setSelLength(selLength);
        }
        return true;
    };

    if (switches.autoText) {
        for (const AutoTextPair& pair : pairs)
            if (pair.word == word)
                return correct(pair.replacement);
    }
    if (switches.twoInitialCaps && w.size() > 2) {
        if (initialCapsExceptions.contains(word))
            return false;
        if (isCapitalLetter(w[0]) && isCapitalLetter(w[1]) && !isCapitalLetter(w[2]))
            return correct(fromUcs4(w, 0, 1) + toLowerCase(fromUcs4(w, 1, 1)) + fromUcs4(w, 2));
    }
    if (switches.accidentalCapsLock && w.size() > 2) {
        if (!isCapitalLetter(w[0]) && isCapitalLetter(w[1]))
            return correct(toUpperCase(fromUcs4(w, 0, 1)) + toLowerCase(fromUcs4(w, 1)));
    }
    if (switches.capitalizeSentence) {
        if (start == 0) {
            // The first word of the text.
            if (isCapitalLetter(w[0]) || firstLetterExceptions.contains(wordAround(box, 0)))
                return false;
            return correct(firstCapital(w));
        }
        // A sentence begins after a full stop, a question or exclamation mark and at a line's
        // start, unless the word before it is an exception (an abbreviation).
        const QChar delimiter = charAt(box, start - 1);
        qsizetype before = start - 2; // the character before the delimiter
        bool sentenceStart = true;
        if (isLineBreak(delimiter)) {
            // The word before a line break is the last of the line above (before its CR LF).
            if (delimiter == QLatin1Char('\n') && charAt(box, before) == QLatin1Char('\r'))
                before = start - 2;
            else
                before = start - 1;
        } else {
            const QChar end = charAt(box, before);
            sentenceStart = end == QLatin1Char('.') || end == QLatin1Char('?') ||
                            end == QLatin1Char('!') || isLineBreak(end);
        }
        if (!sentenceStart || isCapitalLetter(w[0]))
            return false;
        if (before >= 0 && firstLetterExceptions.contains(wordAround(box, before)))
            return false;
        return correct(firstCapital(w));
    }
    return false;
}

} // namespace zentrel

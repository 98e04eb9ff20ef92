// Command lines read with the shell's quoting rules, values kept whole.
#include "extensions/command_line.h"

namespace zentrel {
namespace {

// Reads command pieces one character at a time through a small state machine: advance updates a
// QuoteState and tells what becomes of the character. splitCommandWords builds words from these
// effects, while shellScript copies the text unchanged and needs only the state, to know which
// quotes a value lands in. Both carry one state across the pieces, so a quote opened before a
// value can close after it. quotedWord works the other way, making one word out of plain text.
enum class Quote { None, Single, Double };

// Escaped and bareDollar are never both set, and neither is set by a character inside single
// quotes.
struct QuoteState {
    Quote quote = Quote::None;
    bool escaped = false;    // a backslash waits for the character it keeps
    bool bareDollar = false; // the last character was a "$" the shell would expand
};

enum class Effect {
    Append,              // the character joins the word
    AppendWithBackslash, // a backslash that keeps nothing in "...", then the character
    Separate,            // an unquoted blank ends the word
    StartWord,           // a quote: the word exists even if nothing else follows
    Nothing,             // a backslash waiting, or a backslash and line break (joined lines)
};

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool keptByBackslashInDoubleQuotes(QChar c) {
    return c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('"') ||
           c == QLatin1Char('\\');
}

Effect advance(QuoteState& s, QChar c) {
    // Cleared at once, because a backslash covers just one character.
    const bool wasEscaped = std::exchange(s.escaped, false);
    s.bareDollar = false;
    if (wasEscaped) {
        if (c == QLatin1Char('\n'))
            return Effect::Nothing;
        if (s.quote == Quote::Double && !keptByBackslashInDoubleQuotes(c))
            return Effect::AppendWithBackslash;
        return Effect::Append;
    }
    switch (s.quote) {
    case Quote::Single:
        if (c == QLatin1Char('\'')) {
            s.quote = Quote::None;
            // A closing quote also reports StartWord, which is harmless since the opening one
            // already began the word; '' thus gives an empty word.
            return Effect::StartWord;
        }
        return Effect::Append;
    case Quote::Double:
        if (c == QLatin1Char('"')) {
            s.quote = Quote::None;
            return Effect::StartWord;
        }
        // Double quotes go on to the backslash and "$" handling below, which single quotes never
        // reach.
        break;
    case Quote::None:
        if (isBlank(c))
            return Effect::Separate;
        if (c == QLatin1Char('\'')) {
            s.quote = Quote::Single;
            return Effect::StartWord;
        }
        if (c == QLatin1Char('"')) {
            s.quote = Quote::Double;
            return Effect::StartWord;
        }
        break;
    }
    if (c == QLatin1Char('\\')) {
        s.escaped = true;
        return Effect::Nothing;
    }
    // An escaped "$" returned earlier, so it does not count as bare.
    s.bareDollar = c == QLatin1Char('$');
    return Effect::Append;
}

bool isPlainWordCharacter(QChar c) {
    // isLetterOrNumber accepts letters of other scripts too, so those are ruled out first and get
    // quoted.
    if (c.unicode() >= 128)
        return false;
    return c.isLetterOrNumber() || QStringView(u"_@%+=:,./-").contains(c);
}

} // namespace

QString commandText(const CommandPieces& pieces) {
    QString text;
    for (const CommandPiece& piece : pieces)
        text += piece.text;
    return text;
}

CommandWords splitCommandWords(const CommandPieces& pieces) {
    CommandWords result;
    QuoteState state;
    QString word;
    bool inWord = false;
    for (const CommandPiece& piece : pieces) {
        if (piece.isValue) {
            // Without this the waiting backslash would be lost, or would act on the first
            // character after the value.
            if (std::exchange(state.escaped, false))
                word += QLatin1Char('\\');
            // The value bypasses advance, so its blanks and quotes stay literal: "--dir=", the
            // value "/a b" and "/x" make the single word "--dir=/a b/x".
            word += piece.text;
            inWord = true;
            state.bareDollar = false;
            continue;
        }
        for (const QChar c : piece.text) {
            switch (advance(state, c)) {
            case Effect::AppendWithBackslash:
                word += QLatin1Char('\\');
                [[fallthrough]];
            case Effect::Append:
                word += c;
                inWord = true;
                break;
            case Effect::StartWord:
                inWord = true;
                break;
            case Effect::Separate:
                // Without the inWord test, two blanks in a row would add an empty word.
                if (inWord)
                    result.words.append(std::exchange(word, {}));
                inWord = false;
                break;
            case Effect::Nothing:
                break;
            }
        }
    }
    if (state.quote != Quote::None) {
        result.quoteLeftOpen = true;
        result.words.clear();
        return result;
    }
    // A backslash at the very end has nothing to keep and stays as a character.
    if (state.escaped) {
        word += QLatin1Char('\\');
        inWord = true;
    }
    if (inWord)
        result.words.append(word);
    return result;
}

ShellScript shellScript(const CommandPieces& pieces) {
    ShellScript result;
    QuoteState state;
    for (const CommandPiece& piece : pieces) {
        if (!piece.isValue) {
            for (const QChar c : piece.text) {
                result.script += c;
                // The effect is ignored, as the character is already copied; only the state
                // matters here.
                advance(state, c);
            }
            continue;
        }
        // Appended before the size is read, so numbering starts at 1. The braces keep a digit that
        // follows the value out of the parameter's number.
        result.values.append(piece.text);
        const QString reference =
            QStringLiteral("${") + QString::number(result.values.size()) + QLatin1Char('}');
        // A backslash or a "$" just before the value would join the reference: keep them
        // as the characters they are.
        if (std::exchange(state.escaped, false))
            result.script += QLatin1Char('\\');
        else if (state.bareDollar)
            result.script.insert(result.script.size() - 1, QLatin1Char('\\'));
        // Otherwise a second value right after this one would put a backslash into the reference
        // just written.
        state.bareDollar = false;
        switch (state.quote) {
        case Quote::None:
            result.script += QLatin1Char('"') + reference + QLatin1Char('"');
            break;
        case Quote::Double:
            result.script += reference;
            break;
        case Quote::Single:
            // Closes the single quotes, adds the reference in double quotes and opens them again,
            // so state.quote still holds for the text that follows.
            result.script += QStringLiteral("'\"") + reference + QStringLiteral("\"'");
            break;
        }
    }
    return result;
}

QString quotedWord(const QString& text) {
    // Empty text must become '' or it would vanish from the command line; all_of alone would
    // accept it.
    if (!text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isPlainWordCharacter))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace zentrel

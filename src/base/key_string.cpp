// Parsing of key strings into key strokes, with the US keyboard layout for punctuation.
#include "base/key_string.h"

#include "base/virtual_keys.h"

#include <optional>

namespace zentrel {
namespace {

// Turns a key string into a list of key strokes in one left-to-right scan. parseKeyString collects
// modifier signs until a key follows, gets that key's stroke from characterStroke or namedKey,
// then adds the modifiers and clears them. Characters are matched against the US layout in
// punctuationKeys, which shiftedCharacter also uses to work out what Shift makes of them. An error
// at any point drops the strokes gathered so far and returns only a message.
struct NamedKey {
    const char* name;
    int virtualKey;
    char character;
};

constexpr NamedKey namedKeys[] = {
    {"BS", vk::Back, '\b'},   {"BACKSPACE", vk::Back, '\b'}, {"BKSP", vk::Back, '\b'},
    {"BREAK", vk::Cancel, 0}, {"CAPSLOCK", vk::Capital, 0},  {"CLEAR", vk::Clear, 0},
    {"DEL", vk::Delete, 0},   {"DELETE", vk::Delete, 0},     {"DOWN", vk::Down, 0},
    {"END", vk::End, 0},      {"ENTER", vk::Return, '\r'},   {"ESC", vk::Escape, '\x1b'},
    {"HELP", vk::Help, 0},    {"HOME", vk::Home, 0},         {"INSERT", vk::Insert, 0},
    {"INS", vk::Insert, 0},   {"LEFT", vk::Left, 0},         {"NUMLOCK", vk::NumLock, 0},
    {"PGDN", vk::Next, 0},    {"PGUP", vk::Prior, 0},        {"PRTSC", vk::Snapshot, 0},
    {"RIGHT", vk::Right, 0},  {"SCROLLLOCK", vk::Scroll, 0}, {"TAB", vk::Tab, '\t'},
    {"UP", vk::Up, 0},
};

// Looks a name up without regard to case, first in the table and then as F1 to F16. "F16" gives
// vk::F1 + 15, while "F0", "F01" and "F17" are unknown. A lone "F" doesn't get here, because
// parseKeyString takes a single character as itself.
std::optional<KeyStroke> namedKey(const QString& name) {
    const QString upper = name.toUpper();
    for (const NamedKey& key : namedKeys) {
        if (upper == QLatin1String(key.name))
            return KeyStroke{key.virtualKey, false, false, false, char32_t(key.character)};
    }
    if (upper.size() >= 2 && upper.size() <= 3 && upper.startsWith('F')) {
        bool isNumber = false;
        const int n = upper.mid(1).toInt(&isNumber);
        if (isNumber && n >= 1 && n <= 16 && upper.at(1) != '0')
            return KeyStroke{vk::F1 + n - 1, false, false, false, 0};
    }
    return std::nullopt;
}

// US layout: the key that types a punctuation character, and what that key types with Shift.
struct PunctuationKey {
    char plain;
    char shifted;
    int virtualKey;
};

constexpr PunctuationKey punctuationKeys[] = {
    {';', ':', vk::OemSemicolon},    {'=', '+', vk::OemPlus},        {',', '<', vk::OemComma},
    {'-', '_', vk::OemMinus},        {'.', '>', vk::OemPeriod},      {'/', '?', vk::OemSlash},
    {'`', '~', vk::OemTilde},        {'[', '{', vk::OemOpenBracket}, {'\\', '|', vk::OemBackslash},
    {']', '}', vk::OemCloseBracket}, {'\'', '"', vk::OemQuote},      {'1', '!', vk::Key0 + 1},
    {'2', '@', vk::Key0 + 2},        {'3', '#', vk::Key0 + 3},       {'4', '$', vk::Key0 + 4},
    {'5', '%', vk::Key0 + 5},        {'6', '^', vk::Key0 + 6},       {'7', '&', vk::Key0 + 7},
    {'8', '*', vk::Key0 + 8},        {'9', '(', vk::Key0 + 9},       {'0', ')', vk::Key0},
};

// The stroke that types c as itself.
KeyStroke characterStroke(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return {vk::KeyA + int(c - 'a'), false, false, false, c};
    if (c >= 'A' && c <= 'Z')
        return {vk::KeyA + int(c - 'A'), true, false, false, c};
    if (c == ' ')
        return {vk::Space, false, false, false, c};
    // LF gives '\r' as well, so both compare equal to the stroke of {ENTER}.
    if (c == '\r' || c == '\n')
        return {vk::Return, false, false, false, U'\r'};
    if (c == '\t')
        return {vk::Tab, false, false, false, c};
    if (c == '\b')
        return {vk::Back, false, false, false, c};
    if (c == 0x1b)
        return {vk::Escape, false, false, false, c};
    // Digits are found here too. shift stays false for either symbol of a key: '1' and '!' both
    // give vk::Key0 + 1 and differ only in character.
    for (const PunctuationKey& key : punctuationKeys) {
        if (c == char32_t(key.plain) || c == char32_t(key.shifted))
            return {key.virtualKey, false, false, false, c};
    }
    // No US key types it, é for example, so only character says what to type.
    return {vk::Packet, false, false, false, c};
}

// What a held Shift makes of the stroke's character on the US layout.
char32_t shiftedCharacter(char32_t code) {
    if (code >= 'a' && code <= 'z')
        return code - 'a' + 'A';
    // Only the plain symbol is changed: '1' becomes '!', while '!', an upper-case letter and codes
    // such as '\t' or 0 come back as they are.
    for (const PunctuationKey& key : punctuationKeys) {
        if (code == char32_t(key.plain))
            return char32_t(key.shifted);
    }
    return code;
}

// The character of "{c}", a surrogate pair counting as one; 0 when text is not one character.
char32_t singleCharacter(const QString& text) {
    if (text.size() == 1)
        return text.at(0).unicode();
    if (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(0), text.at(1));
    return 0;
}

// The two-argument arg fills both places in one pass. With two chained calls, a key string holding
// "%2", which is Alt with 2, would have the reason put into it.
QString rejected(const QString& keyString, const QString& reason) {
    return QStringLiteral("Invalid key string \"%1\": %2.").arg(keyString, reason);
}

} // namespace

// "^+{LEFT}ab~" gives four strokes: Left with Ctrl and Shift, then a, b and Enter without
// modifiers. An empty string is accepted and gives no strokes.
ParsedKeyString parseKeyString(const QString& keyString) {
    ParsedKeyString result;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    qsizetype i = 0;
    while (i < keyString.size()) {
        const QChar c = keyString.at(i);
        if (c == '+' || c == '^' || c == '%') {
            shift = shift || c == '+';
            ctrl = ctrl || c == '^';
            alt = alt || c == '%';
            ++i;
            continue;
        }
        KeyStroke stroke;
        if (c == '{') {
            // The first character inside the braces may itself be "}", as in "{}}".
            const qsizetype close = keyString.indexOf('}', i + 2);
            // The bare string "{}" is rejected here too, since the search begins after its "}".
            if (close < 0)
                return {{}, rejected(keyString, QStringLiteral("\"{\" without \"}\""))};
            const QString inside = keyString.mid(i + 1, close - i - 1);
            // Tried before the names, so "{+}" and "{~}" type the sign itself instead of acting as
            // a modifier or Enter.
            if (const char32_t single = singleCharacter(inside)) {
                stroke = characterStroke(single);
            } else if (const std::optional<KeyStroke> named = namedKey(inside)) {
                stroke = *named;
            } else {
                return {{}, rejected(keyString, QStringLiteral("unknown key {%1}").arg(inside))};
            }
            i = close + 1;
        } else if (c == '~') {
            stroke = {vk::Return, false, false, false, U'\r'};
            ++i;
        } else if (c.isHighSurrogate() && i + 1 < keyString.size() &&
                   keyString.at(i + 1).isLowSurrogate()) {
            stroke = characterStroke(QChar::surrogateToUcs4(c, keyString.at(i + 1)));
            i += 2;
        } else {
            stroke = characterStroke(c.unicode());
            // A line break written as CR LF is one Enter.
            if (c == '\r' && i + 1 < keyString.size() && keyString.at(i + 1) == '\n')
                ++i;
            ++i;
        }
        // Shift is only added, never cleared, because an upper-case letter already brings its own.
        if (shift) {
            stroke.shift = true;
            stroke.character = shiftedCharacter(stroke.character);
        }
        stroke.ctrl = ctrl;
        stroke.alt = alt;
        result.strokes.append(stroke);
        // Modifiers hold for one key: in "^ab" Ctrl goes with a alone.
        shift = ctrl = alt = false;
    }
    if (shift || ctrl || alt)
        return {{}, rejected(keyString, QStringLiteral("a modifier with no key after it"))};
    return result;
}

} // namespace zentrel

// The key string of a recorded key action.
#include "macros/macro_key_string.h"

#include "documents/code_page.h"
#include "base/virtual_keys.h"

namespace zentrel {
namespace {

struct KeyName {
    int virtualKey;
    const char* part;
};

// Keys replayed by name. Besides the keys a macro file is known to hold, Tab, Enter, Page Up,
// Page Down and the rarer keys get the names the key-string syntax has for them, so that they
// replay as keys and not as control characters.
constexpr KeyName keyNames[] = {
    {vk::Cancel, "{BREAK}"},
    {vk::Back, "{BS}"},
    {vk::Tab, "{TAB}"},
    {vk::Clear, "{CLEAR}"},
    {vk::Return, "{ENTER}"},
    {vk::Capital, "{CAPSLOCK}"},
    {vk::Escape, "{ESC}"},
    {vk::Space, " "},
    {vk::Prior, "{PGUP}"},
    {vk::Next, "{PGDN}"},
    {vk::End, "{END}"},
    {vk::Home, "{HOME}"},
    {vk::Left, "{LEFT}"},
    {vk::Up, "{UP}"},
    {vk::Right, "{RIGHT}"},
    {vk::Down, "{DOWN}"},
    {vk::Snapshot, "{PRTSC}"},
    {vk::Insert, "{INSERT}"},
    {vk::Delete, "{DEL}"},
    {vk::Help, "{HELP}"},
    {vk::Multiply, "*"},
    {vk::Add, "{+}"},
    {vk::Subtract, "-"},
    {vk::Decimal, "."},
    {vk::Divide, "/"},
    {vk::NumLock, "{NUMLOCK}"},
    {vk::Scroll, "{SCROLLLOCK}"},
    // The punctuation keys as their US characters: what Ctrl with such a key replays as.
    {vk::OemSemicolon, ";"},
    {vk::OemPlus, "="},
    {vk::OemComma, ","},
    {vk::OemMinus, "-"},
    {vk::OemPeriod, "."},
    {vk::OemSlash, "/"},
    {vk::OemTilde, "`"},
    {vk::OemOpenBracket, "{[}"},
    {vk::OemBackslash, "\\"},
    {vk::OemCloseBracket, "{]}"},
    {vk::OemQuote, "'"},
};

QString keyPart(int key) {
    if (key >= vk::Key0 && key <= vk::Key0 + 9)
        return QString(QChar(key));
    if (key >= vk::KeyA && key <= vk::KeyA + 25)
        return QString(QChar(key));
    if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9)
        return QString(QChar('0' + key - vk::Numpad0));
    // The key-string syntax names F1 to F16.
    if (key >= vk::F1 && key <= vk::F1 + 15)
        return QStringLiteral("{F%1}").arg(key - vk::F1 + 1);
    for (const KeyName& name : keyNames)
        if (name.virtualKey == key)
            return QString::fromLatin1(name.part);
    return {}; // modifier keys alone, Separator, Windows keys, codes with no key-string name
}

QString typedPart(int code, const CodePage& ansi) {
    const QChar c(ansi.toUnicode(static_cast<unsigned char>(code)));
    // Characters the key-string syntax reads as modifiers, Enter or braces.
    static const QString braced = QStringLiteral("[]{}+~^%");
    if (braced.contains(c))
        return QLatin1Char('{') + c + QLatin1Char('}');
    return QString(c);
}

} // namespace

QString keyStringOf(const MacroAction& action, const CodePage& ansi) {
    if (action.kind != action_kind::Key || action.second < 0 || action.second > 7)
        return {};
    const int third = action.third;
    QString part;
    if (third > TypedCharacterBase && third <= TypedCharacterBase + 255)
        part = typedPart(third - TypedCharacterBase, ansi);
    else if (third >= 1 && third < TypedCharacterBase)
        part = keyPart(third);
    if (part.isEmpty())
        return {};
    QString prefix;
    if (action.second & shift_state::Ctrl)
        prefix += QLatin1Char('^');
    if (action.second & shift_state::Alt)
        prefix += QLatin1Char('%');
    if (action.second & shift_state::Shift)
        prefix += QLatin1Char('+');
    const QString keys = prefix + part;
    return action.second == shift_state::Ctrl ? keys.toLower() : keys;
}

} // namespace zentrel

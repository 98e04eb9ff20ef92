// Windows virtual-key codes, which macros store, and their mapping to and from Qt keys.
#include "base/key_codes.h"

namespace zentrel {

namespace {

// Translates between Qt keys and Windows virtual-key codes, both ways. Digits, letters and
// function keys are computed by offset from the first of their range; other keys are looked up in
// namedKeys, which serves both directions. Keypad keys are told apart by a modifier on the Qt side
// and by their own codes on the other, so they are handled before the table. Several Qt keys may
// share a code, so a Qt key turned into a code and back can come out as a different key.
struct KeyPair {
    int qtKey;
    int virtualKey;
};

// Keys whose code does not follow from a range; the first entry for a code is its Qt key.
constexpr KeyPair namedKeys[] = {
    {Qt::Key_Cancel, vk::Cancel},
    {Qt::Key_Backspace, vk::Back},
    {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Clear, vk::Clear},
    {Qt::Key_Return, vk::Return},
    {Qt::Key_Enter, vk::Return},
    {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},
    {Qt::Key_Alt, vk::Menu},
    {Qt::Key_AltGr, vk::Menu},
    {Qt::Key_Pause, vk::Pause},
    {Qt::Key_CapsLock, vk::Capital},
    {Qt::Key_Escape, vk::Escape},
    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::Prior},
    {Qt::Key_PageDown, vk::Next},
    {Qt::Key_End, vk::End},
    {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},
    {Qt::Key_Select, vk::Select},
    {Qt::Key_Printer, vk::Print},
    {Qt::Key_Execute, vk::Execute},
    {Qt::Key_Print, vk::Snapshot},
    {Qt::Key_Insert, vk::Insert},
    {Qt::Key_Delete, vk::Delete},
    {Qt::Key_Help, vk::Help},
    {Qt::Key_Meta, vk::LWin},
    {Qt::Key_Super_L, vk::LWin},
    {Qt::Key_Super_R, vk::RWin},
    {Qt::Key_Menu, vk::Apps},
    {Qt::Key_NumLock, vk::NumLock},
    {Qt::Key_ScrollLock, vk::Scroll},
    {Qt::Key_Semicolon, vk::OemSemicolon},
    {Qt::Key_Colon, vk::OemSemicolon},
    {Qt::Key_Equal, vk::OemPlus},
    {Qt::Key_Plus, vk::OemPlus},
    {Qt::Key_Comma, vk::OemComma},
    {Qt::Key_Less, vk::OemComma},
    {Qt::Key_Minus, vk::OemMinus},
    {Qt::Key_Underscore, vk::OemMinus},
    {Qt::Key_Period, vk::OemPeriod},
    {Qt::Key_Greater, vk::OemPeriod},
    {Qt::Key_Slash, vk::OemSlash},
    {Qt::Key_Question, vk::OemSlash},
    {Qt::Key_QuoteLeft, vk::OemTilde},
    {Qt::Key_AsciiTilde, vk::OemTilde},
    {Qt::Key_BracketLeft, vk::OemOpenBracket},
    {Qt::Key_BraceLeft, vk::OemOpenBracket},
    {Qt::Key_Backslash, vk::OemBackslash},
    {Qt::Key_Bar, vk::OemBackslash},
    {Qt::Key_BracketRight, vk::OemCloseBracket},
    {Qt::Key_BraceRight, vk::OemCloseBracket},
    {Qt::Key_Apostrophe, vk::OemQuote},
    {Qt::Key_QuoteDbl, vk::OemQuote},
    // Shifted digits of a US keyboard.
    {Qt::Key_ParenRight, vk::Key0},
    {Qt::Key_Exclam, vk::Key0 + 1},
    {Qt::Key_At, vk::Key0 + 2},
    {Qt::Key_NumberSign, vk::Key0 + 3},
    {Qt::Key_Dollar, vk::Key0 + 4},
    {Qt::Key_Percent, vk::Key0 + 5},
    {Qt::Key_AsciiCircum, vk::Key0 + 6},
    {Qt::Key_Ampersand, vk::Key0 + 7},
    {Qt::Key_Asterisk, vk::Key0 + 8},
    {Qt::Key_ParenLeft, vk::Key0 + 9},
};

// Gives the keypad code of a digit or sign, or 0 for a key that has no separate keypad code here,
// such as Enter or an arrow; the caller then treats it as an ordinary key. Key_7 gives vk::Numpad0
// + 7.
int keypadVirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Numpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return vk::Multiply;
    case Qt::Key_Plus:
        return vk::Add;
    case Qt::Key_Minus:
        return vk::Subtract;
    // Some layouts type a comma with the keypad's decimal key; on the way back the code gives
    // Key_Period.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return vk::Decimal;
    case Qt::Key_Slash:
        return vk::Divide;
    default:
        return 0;
    }
}

} // namespace

int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Keypad codes are tried first, because Qt reports the same Key_7 for both 7 keys and only the
    // modifier tells them apart.
    if (modifiers & Qt::KeypadModifier) {
        if (const int keypad = keypadVirtualKey(qtKey))
            return keypad;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Key0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vk::KeyA + (qtKey - Qt::Key_A);
    // Key_F5 gives vk::F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair& pair : namedKeys) {
        if (pair.qtKey == qtKey)
            return pair.virtualKey;
    }
    return 0;
}

// Tests ranges of codes, so it depends on the order of the vk:: values: everything from Numpad0 to
// Divide counts, as does everything between the first and last code of the two OEM groups.
bool typesACharacter(int virtualKey) {
    return virtualKey == vk::Space || (virtualKey >= vk::Key0 && virtualKey <= vk::Key0 + 9) ||
           (virtualKey >= vk::KeyA && virtualKey <= vk::KeyA + 25) ||
           (virtualKey >= vk::Numpad0 && virtualKey <= vk::Divide) ||
           (virtualKey >= vk::OemSemicolon && virtualKey <= vk::OemTilde) ||
           (virtualKey >= vk::OemOpenBracket && virtualKey <= vk::OemQuote);
}

QtKeyForVirtualKey qtKeyFromVirtualKey(int virtualKey) {
    if (virtualKey >= vk::Key0 && virtualKey <= vk::Key0 + 9)
        return {Qt::Key(Qt::Key_0 + (virtualKey - vk::Key0)), false};
    if (virtualKey >= vk::KeyA && virtualKey <= vk::KeyA + 25)
        return {Qt::Key(Qt::Key_A + (virtualKey - vk::KeyA)), false};
    if (virtualKey >= vk::F1 && virtualKey <= vk::F24)
        return {Qt::Key(Qt::Key_F1 + (virtualKey - vk::F1)), false};
    if (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad0 + 9)
        return {Qt::Key(Qt::Key_0 + (virtualKey - vk::Numpad0)), true};
    switch (virtualKey) {
    case vk::Multiply:
        return {Qt::Key_Asterisk, true};
    case vk::Add:
        return {Qt::Key_Plus, true};
    case vk::Subtract:
        return {Qt::Key_Minus, true};
    case vk::Decimal:
        return {Qt::Key_Period, true};
    case vk::Divide:
        return {Qt::Key_Slash, true};
    default:
        break;
    }
    if (virtualKey == 0)
        return {};
    // The first entry with the code wins, so the order of the table matters: vk::Return gives
    // Key_Return rather than Key_Enter, and vk::Tab gives Key_Tab rather than Key_Backtab. The
    // shifted digit entries are never reached from here, as digit codes have already returned
    // above.
    for (const KeyPair& pair : namedKeys) {
        if (pair.virtualKey == virtualKey)
            return {Qt::Key(pair.qtKey), false};
    }
    return {};
}

} // namespace zentrel

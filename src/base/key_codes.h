// Windows virtual-key codes, which macros store, and their mapping to and from Qt keys.
#pragma once

#include <Qt>

namespace zentrel {

namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Clear = 12;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18; // Alt
constexpr int Pause = 19;
constexpr int Capital = 20; // Caps Lock
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33; // Page Up
constexpr int Next = 34;  // Page Down
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Select = 41;
constexpr int Print = 42;
constexpr int Execute = 43;
constexpr int Snapshot = 44; // Print Screen
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Help = 47;
constexpr int Digit0 = 48;  // "0" to "9" are 48 to 57
constexpr int LetterA = 65; // "A" to "Z" are 65 to 90
constexpr int LWin = 91;
constexpr int RWin = 92;
constexpr int Apps = 93;
constexpr int Numpad0 = 96; // keypad "0" to "9" are 96 to 105
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Separator = 108;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112; // F1 to F24 are 112 to 135
constexpr int F24 = 135;
constexpr int NumLock = 144;
constexpr int Scroll = 145;
constexpr int Oem1 = 186;      // ";" and ":" on a US keyboard
constexpr int OemPlus = 187;   // "=" and "+"
constexpr int OemComma = 188;  // "," and "<"
constexpr int OemMinus = 189;  // "-" and "_"
constexpr int OemPeriod = 190; // "." and ">"
constexpr int Oem2 = 191;      // "/" and "?"
constexpr int Oem3 = 192;      // "`" and "~"
constexpr int Oem4 = 219;      // "[" and "{"
constexpr int Oem5 = 220;      // "\" and "|"
constexpr int Oem6 = 221;      // "]" and "}"
constexpr int Oem7 = 222;      // "'" and '"'
} // namespace vk

// The virtual-key code of a Qt key, or 0 when it has none. Keys of the numeric keypad
// (Qt::KeypadModifier) give the keypad codes; shifted symbols give the code of their key
// on a US keyboard ("!" gives the code of "1").
int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The Qt key for a virtual-key code, and whether it belongs to the keypad; Qt::Key_unknown
// when there is none. For the OEM keys the unshifted US symbol is given.
struct QtKeyForVirtualKey {
    Qt::Key key = Qt::Key_unknown;
    bool keypad = false;
};
QtKeyForVirtualKey qtKeyFromVirtualKey(int virtualKey);

} // namespace zentrel

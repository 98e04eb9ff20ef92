// Windows virtual-key codes: the key numbers stored in macros and used by the key sender.
#pragma once

namespace zentrel::vk {

inline constexpr int Cancel = 3; // Break
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Clear = 12;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18; // Alt
inline constexpr int Pause = 19;
inline constexpr int Capital = 20; // Caps Lock
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Prior = 33; // Page Up
inline constexpr int Next = 34;  // Page Down
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Select = 41;
inline constexpr int Print = 42;
inline constexpr int Execute = 43;
inline constexpr int Snapshot = 44; // Print Screen
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Help = 47;
inline constexpr int Key0 = 48; // '0'..'9' are 48..57
inline constexpr int KeyA = 65; // 'A'..'Z' are 65..90
inline constexpr int LWin = 91;
inline constexpr int RWin = 92;
inline constexpr int Apps = 93;
inline constexpr int Numpad0 = 96;
inline constexpr int Multiply = 106;
inline constexpr int Add = 107;
inline constexpr int Separator = 108;
inline constexpr int Subtract = 109;
inline constexpr int Decimal = 110;
inline constexpr int Divide = 111;
inline constexpr int F1 = 112; // F1..F24 are 112..135
inline constexpr int F12 = 123;
inline constexpr int F24 = 135;
inline constexpr int NumLock = 144;
inline constexpr int Scroll = 145;
// Punctuation keys of the US layout.
inline constexpr int OemSemicolon = 0xBA;    // ; :
inline constexpr int OemPlus = 0xBB;         // = +
inline constexpr int OemComma = 0xBC;        // , <
inline constexpr int OemMinus = 0xBD;        // - _
inline constexpr int OemPeriod = 0xBE;       // . >
inline constexpr int OemSlash = 0xBF;        // / ?
inline constexpr int OemTilde = 0xC0;        // ` ~
inline constexpr int OemOpenBracket = 0xDB;  // [ {
inline constexpr int OemBackslash = 0xDC;    // \ |
inline constexpr int OemCloseBracket = 0xDD; // ] }
inline constexpr int OemQuote = 0xDE;        // ' "
// A character that no key of the layout types; the stroke carries the character itself.
inline constexpr int Packet = 0xE7;

} // namespace zentrel::vk

// Windows virtual-key codes, which macros store, and their mapping to and from Qt keys.
#pragma once

#include "base/virtual_keys.h"

#include <Qt>

namespace zentrel {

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

// Whether the key types a character (letters, digits, space, the keypad's digits and signs,
// the OEM punctuation keys) rather than naming a key (Enter, the arrows, F1...).
bool typesACharacter(int virtualKey);

} // namespace zentrel

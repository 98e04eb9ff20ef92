// The mapping between Qt keys and the virtual-key codes macros store.
#include "base/key_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace zentrel::test {

// Two tests check the key mapping in both directions. A table fixes the code for chosen Qt keys
// with their modifiers, then a loop turns codes into Qt keys and back again. The keypad modifier
// decides between keys that share a Qt key, such as 7, which is 55 on the main row and 103 on the
// keypad. A shifted symbol gives the code of the physical key on a US layout, so an exclamation
// mark gives 49, the code of 1.
struct KeyRow {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int virtualKey;
};

TEST(KeyCodes, QtKeysGiveVirtualKeys) {
    const std::vector<KeyRow> rows = {
        {"letter", Qt::Key_Q, Qt::NoModifier, 81},
        {"digit", Qt::Key_7, Qt::NoModifier, 55},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, 103},
        {"keypad star", Qt::Key_Asterisk, Qt::KeypadModifier, vk::Multiply},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, vk::Add},
        {"star on the main keyboard is shifted 8", Qt::Key_Asterisk, Qt::ShiftModifier, 56},
        {"equals", Qt::Key_Equal, Qt::NoModifier, 187},
        {"plus is the equals key shifted", Qt::Key_Plus, Qt::ShiftModifier, 187},
        {"Enter", Qt::Key_Return, Qt::NoModifier, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 13},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {"F4", Qt::Key_F4, Qt::NoModifier, 115},
        {"F12", Qt::Key_F12, Qt::NoModifier, 123},
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 16},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, 46},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 34},
        {"exclamation is shifted 1", Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {"no code for an unknown key", Qt::Key_unknown, Qt::NoModifier, 0},
        {"no code for a media key", Qt::Key_VolumeUp, Qt::NoModifier, 0},
    };
    for (const KeyRow& row : rows) {
        // The row name is added to a failure message, since the loop line alone would not tell
        // which row failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(virtualKeyFromQtKey(row.qtKey, row.modifiers), row.virtualKey);
    }
}

TEST(KeyCodes, VirtualKeysGiveBackAKeyWithTheSameCode) {
    for (int code = 1; code < 256; ++code) {
        const QtKeyForVirtualKey key = qtKeyFromVirtualKey(code);
        // Codes without a Qt key are skipped, so the loop proves only that the mappings agree
        // where one exists. The fixed checks after it make sure that important keys are mapped.
        if (key.key == Qt::Key_unknown)
            continue;
        SCOPED_TRACE(code);
        // The keypad flag has to go back in as a modifier, or keypad digits would return the
        // main-row codes.
        const Qt::KeyboardModifiers modifiers = key.keypad ? Qt::KeypadModifier : Qt::NoModifier;
        EXPECT_EQ(virtualKeyFromQtKey(key.key, modifiers), code);
    }
    EXPECT_EQ(qtKeyFromVirtualKey(vk::Add).key, Qt::Key_Plus);
    EXPECT_TRUE(qtKeyFromVirtualKey(vk::Add).keypad);
    EXPECT_EQ(qtKeyFromVirtualKey(vk::OemPlus).key, Qt::Key_Equal);
    // Return and keypad Enter share code 13, so the way back has to settle on one of them.
    EXPECT_EQ(qtKeyFromVirtualKey(vk::Return).key, Qt::Key_Return);
    EXPECT_EQ(qtKeyFromVirtualKey(0).key, Qt::Key_unknown);
}

} // namespace zentrel::test

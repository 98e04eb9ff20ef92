// The key-string syntax: turns a key string such as "^+{LEFT}ab~" into the key strokes it types.
#pragma once

#include <QList>
#include <QString>

namespace zentrel {

// One key pressed and released with the modifiers held for it.
struct KeyStroke {
    int virtualKey = 0; // a vk:: code; vk::Packet for a character no key types
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    // The character the key types with Ctrl and Alt up ('\r' for Enter, '\t' for Tab, '\b'
    // for Backspace, 0x1b for Esc); 0 for keys that type nothing (arrows, F-keys ...).
    char32_t character = 0;

    bool operator==(const KeyStroke&) const = default;
};

struct ParsedKeyString {
    QList<KeyStroke> strokes; // empty when the string was rejected
    QString error;            // why the string was rejected; empty when it was accepted
    bool ok() const { return error.isEmpty(); }
};

// "+" Shift, "^" Ctrl, "%" Alt for the key that follows (they combine); "{NAME}" a named key;
// "{c}" the character c; "~" Enter; CR (or LF, or CR LF) Enter; Tab Tab; an upper-case letter
// with Shift; any other character as itself. A malformed string is rejected as a whole.
ParsedKeyString parseKeyString(const QString& keyString);

} // namespace zentrel

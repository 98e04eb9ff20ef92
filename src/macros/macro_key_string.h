// The key string a recorded key action is played back with (the key-string syntax of
// ui/key_string.h): a shift prefix, then the key or the typed character.
#pragma once

#include "macros/macro.h"

#include <QString>

namespace zentrel {

class CodePage;

// "+" Shift, "^" Ctrl, "%" Alt (combined as "^+", "%+", "^%", "^%+"), then the key part:
// named keys in braces ("{BS}", "{LEFT}", "{F5}", "{PGUP}" ...), keypad keys as their
// character, letters and digits as themselves, the punctuation keys as their US character,
// and a typed character (third above 400) as the character of the ANSI code page, braced
// when the key-string syntax would read it otherwise ("[]{}+~^%"). With Ctrl alone the whole
// string is lower-cased, so that Ctrl+letter is not read as Ctrl+Shift+letter.
// Empty when the action has nothing to replay (a modifier key pressed alone, keys with no
// key-string name) or is no valid key action; playback skips such actions.
QString keyStringOf(const MacroAction& action, const CodePage& ansi);

} // namespace zentrel

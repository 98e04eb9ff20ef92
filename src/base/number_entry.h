// The numeric-entry rule of the dialogs' number boxes (Go To, Run Multiple, Sort field, Ascii
// code, Indent amount, recent files): which typed characters a box takes. A box's key-press
// handler asks numberBoxTakes(keyAscii) and drops what it refuses with a beep; the box's value
// is then read with the leading-number rule (tools/leading_number.h), so a pasted "12abc" is 12.
#pragma once

namespace zentrel {

// Only the Go To box also takes a sign, for a target relative to the current place.
enum class NumberSigns { Refused, Taken };

// "0" to "9" and the three characters after them (":", ";", "<", codes 48 to 60), Backspace
// and Enter; with signs taken also "+" and "-".
constexpr bool numberBoxTakes(int keyAscii, NumberSigns signs = NumberSigns::Refused) {
    constexpr int Backspace = 8;
    constexpr int Enter = 13;
    if ((keyAscii >= '0' && keyAscii <= '<') || keyAscii == Backspace || keyAscii == Enter)
        return true;
    return signs == NumberSigns::Taken && (keyAscii == '+' || keyAscii == '-');
}

} // namespace zentrel

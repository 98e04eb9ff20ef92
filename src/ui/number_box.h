// A dialog's number box: a line edit that takes typed characters by the numeric-entry rule
// (base/number_entry.h), swallowing any other typed character with a beep, and selects its
// text when it gets the focus. Its value is read with the leading-number rule.
#pragma once

#include "base/number_entry.h"

#include <functional>

class QLineEdit;

namespace zentrel {

// Keys that type no character (arrows, Delete, Tab, Esc) and keys with Ctrl or Alt (the
// clipboard, the dialog's mnemonics) pass as usual.
void makeNumberBox(QLineEdit* box, std::function<void()> beep,
                   NumberSigns signs = NumberSigns::Refused);

// The box's value by the leading-number rule: no number gives 0.
double numberBoxValue(const QLineEdit* box);

} // namespace zentrel

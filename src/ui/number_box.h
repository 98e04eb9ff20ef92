// The number boxes of the dialogs (Ascii code, Go To...): the numeric-entry rule applied to a
// line edit's typed characters. A refused character is dropped and `refused` runs (the beep
// when sounds are on).
//   installNumberEntry(codeBox, [&] { prompts.beep(); });
#pragma once

#include "base/number_entry.h"

#include <functional>

class QLineEdit;

namespace zentrel {

void installNumberEntry(QLineEdit* box, std::function<void()> refused,
                        NumberSigns signs = NumberSigns::Refused);

} // namespace zentrel

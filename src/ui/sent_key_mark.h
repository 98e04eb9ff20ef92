// The mark on key events the program sends itself, so the macro recorder can leave them out.
#pragma once

#include <QtGlobal>

namespace zentrel {

// Synthetic QKeyEvents built by the key sender carry this native scan code; a real keyboard
// never reports it. The text control turns it into KeyEventArgs::sentByProgram.
inline constexpr quint32 ProgramSentKeyScanCode = 0x5A3E7001u;

} // namespace zentrel

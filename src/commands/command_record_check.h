// Range checks of command records before Repeat or playback performs them: records come
// from files, and a value out of range must not reach a command (a rewrap width of 0 would
// never end, an unknown conversion code or an overlong text would be acted on).
#pragma once

#include "commands/command_record.h"

#include <QString>

namespace zentrel {

// The longest text a record value may hold (what a macro file can store), and the tighter
// limits of a path and a style name.
inline constexpr int MaxRecordText = 32767;
inline constexpr int MaxRecordPath = 4096;
inline constexpr int MaxStyleName = 32;

// Why the record cannot be performed as it stands, or empty when it can. Only the values its
// kind uses are checked: each must have its type (a 16-bit integer or a text) and its range.
// Kind 0 and kinds that do nothing are always acceptable. The reason is for diagnostics; the
// user sees the playback error prompt.
QString commandRecordFault(const CommandRecord& record);

} // namespace zentrel

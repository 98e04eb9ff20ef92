// Reading the values of a recorded command with range checks, for the record readers of the
// commands that fill one (tools, indentation).
#pragma once

#include "commands/command_record.h"

#include <optional>

namespace zentrel::record_values {

// The number value n holds: a 16-bit integer, or a text that is a whole number (a record
// read from a macro file may carry numbers as texts). Empty, or any other text: none.
inline std::optional<int> integer(const CommandRecord& record, int n) {
    const CommandValue& v = record.value(n);
    if (const qint16* i = std::get_if<qint16>(&v))
        return *i;
    if (const QString* s = std::get_if<QString>(&v)) {
        bool ok = false;
        const int parsed = s->trimmed().toInt(&ok);
        if (ok && parsed >= -32768 && parsed <= 32767)
            return parsed;
    }
    return std::nullopt;
}

// A value in [low, high], or none.
inline std::optional<int> inRange(const CommandRecord& record, int n, int low, int high) {
    const std::optional<int> v = integer(record, n);
    if (v && *v >= low && *v <= high)
        return v;
    return std::nullopt;
}

// A flag stored as -1 (true) or 0; 1 is taken as true as well.
inline std::optional<bool> flag(const CommandRecord& record, int n) {
    const std::optional<int> v = inRange(record, n, -1, 1);
    if (!v)
        return std::nullopt;
    return *v != 0;
}

} // namespace zentrel::record_values

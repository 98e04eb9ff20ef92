// Whole-text operations (open, Insert File, Replace All, sort, conversion, rewrap) may need
// more memory than the process can have. A failed allocation inside one is reported as error
// 7 and ends nothing: the program and the other documents stay as they were.
#pragma once

#include <QtGlobal>

#include <functional>

namespace zentrel {

// Runs `operation`; returns 0, or error::OutOfMemory when an allocation failed inside it. The
// operation leaves its document as it was when it throws: it builds the new text first and
// sets it in one step at the end.
int runGuardingMemory(const std::function<void()>& operation);

// The same, refusing up front (without running it) an operation that needs `bytes` more
// than the address space the process may still take.
int runGuardingMemory(qint64 bytes, const std::function<void()>& operation);

// Whether `bytes` more fit in the address space the process may still take (its limit, as
// `ulimit -v` sets it, less what it has mapped). Without a limit anything fits here and an
// allocation that fails is caught instead.
bool addressSpaceFor(qint64 bytes);

// What the control's line tables (line starts and the UTF-16 index, grown by doubling) take
// at most for `lines` lines. A text set in the control must leave room for them: the control
// is not left whole by an allocation that fails inside it.
inline qint64 lineTablesBytes(qint64 lines) {
    return 32 * lines;
}

} // namespace zentrel

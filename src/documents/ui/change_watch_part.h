// The external-change check and auto-save in the running program (documents/external_change.h,
// documents/auto_save.h): the check runs when a document window or the program becomes active
// and when the file watcher hears the active document's file; auto-save follows Save/AutoSave
// as the settings change; both wait while the program is busy.
#pragma once

namespace zentrel {

struct ProgramContext;

void installChangeWatchPartUi(ProgramContext& program);

} // namespace zentrel

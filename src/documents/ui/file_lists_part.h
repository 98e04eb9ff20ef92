// The recent files at the bottom of the File menu and the Favorites submenu in the running
// program: read at start-up, the recent list kept as files are opened and saved, both written
// at shutdown, rebuilt when their settings change (Preferences, Customize); an item opens its
// file (documents/file_lists.h).
#pragma once

namespace zentrel {

struct ProgramContext;

void installFileListsPartUi(ProgramContext& program);

} // namespace zentrel

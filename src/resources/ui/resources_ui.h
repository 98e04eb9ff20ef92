// The resources pane in the running program: the Libraries, Projects and Files tabs on the
// main window's resource tabs, the three pop-up menus' commands and dialogs, the pane's
// start-up and shutdown steps, and the open project's name for new document windows.
#pragma once

namespace zentrel {

class ResourcesPart;
struct ProgramContext;

// Called once at start-up; the pane lives as long as the main window. The part returned
// takes the macro recorder's RecordCommand (ResourcesPart::recordCommand), and gives Find in
// Files the projects (ResourcesPart::projects).
ResourcesPart& installResourcesPartUi(ProgramContext& program);

} // namespace zentrel

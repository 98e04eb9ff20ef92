// What the text tools add to the program's start-up: the custom conversions file exists, if
// only empty, once document 1 is there.
#pragma once

#include <QString>

namespace zentrel {

class StartupSteps;

void addTextToolsSteps(StartupSteps& steps, const QString& programFolder);

} // namespace zentrel

// What the text tools add to the program's start-up: the custom conversions file exists, if
// only empty, once document 1 is there.
#pragma once

namespace zentrel {

struct ProgramContext;

void addTextToolsSteps(ProgramContext& program);

} // namespace zentrel

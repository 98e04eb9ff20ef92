// The progress and cancel check of one long text tool run: ToolProgress lives with the other
// progress helpers in app/progress.h, where the editing commands reach it too.
#pragma once

#include "app/progress.h"

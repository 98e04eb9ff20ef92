// Reading recorded command values with range checks: the readers live beside the command
// record in macros/record_values.h, where every subsystem's record readers reach them.
#pragma once

#include "macros/record_values.h"

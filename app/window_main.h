#pragma once
// The game in a window. Provided by the window backend; this build's version
// reports that there is none.

#include "command_line.h"

// Returns the exit status.
int RunWindow(const Options& options);

#include "window_main.h"

#include <iostream>

// Replaced when the window backend lands: it opens the window, builds the
// same AppSession as the headless run and drives its frame loop.
int RunWindow(const Options&) {
    std::cerr << "vorlune: this build has no window yet; run without --window (headless)\n";
    return 2;
}

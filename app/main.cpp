// STUB entry point; the command line and the script runner are being written.
#include <cstdio>

#include "platform/engine.h"

int main() {
    vl::Engine engine;
    engine.RunFor(0.1f);
    std::puts("Vorlune " VORLUNE_VERSION);
    return 0;
}

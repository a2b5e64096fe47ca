/*
 * Keeps one process-wide observer pointer, null until Set and never owned.
 */
#include "run/fight_observer.h"

namespace {
FightObserver* g_observer = nullptr;
}  // namespace

void FightObserver::Set(FightObserver* observer) {
    g_observer = observer;
}

FightObserver* FightObserver::Current() {
    return g_observer;
}

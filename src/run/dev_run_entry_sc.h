#pragma once
// A developer's way into the run screen without the start screen: a new run
// at a difficulty (the command line's --new-run N) or the run kept in the
// save record (--continue-run). It acts at its first frame, after the game's
// entry component has loaded the save record and the tables and opened the
// start screen, which it closes.

#include "platform/component.h"

class DevRunEntrySc : public vl::ComponentOf<DevRunEntrySc> {
  public:
    DevRunEntrySc() = default;
    DevRunEntrySc(const DevRunEntrySc& o) : vl::ComponentOf<DevRunEntrySc>(o), newRunDiff(o.newRunDiff) {}

    // 1..3: start a new run at this difficulty; 0: continue the saved run.
    int newRunDiff = 0;

    void OnStart() override;

    // Clears the run fields of the save record (floor, monsters, devoured
    // slots, gold, sweep mode, wish) and marks a run at `diff` in progress.
    static void BeginNewRun(int diff);
};

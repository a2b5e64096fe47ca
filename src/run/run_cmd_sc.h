#pragma once
// Developer console commands of a run: "units" prints the numbers of both
// fighters of the run panel (the hero and the current floor's monster), one
// line each, as name=value pairs named after their fields, so a script can
// check a blow's arithmetic from the outside. Registered when the component
// is created, removed when it goes.

#include <string>

#include "platform/component.h"

class RunCmdSc : public vl::ComponentOf<RunCmdSc> {
  public:
    RunCmdSc() = default;
    RunCmdSc(const RunCmdSc& o) : vl::ComponentOf<RunCmdSc>(o) {}
    ~RunCmdSc() override;

    // What "units" prints: "hero ..." and "monster ..." lines, or a line
    // saying there is no run panel yet.
    static std::string UnitsText();

    void OnCreate() override;

  private:
    bool registered_ = false;
};

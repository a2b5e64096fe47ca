#pragma once
// Plays a run as the careful player does but buys nothing between runs and
// keeps the hero the save holds: a fixed build, for measuring one.

#include "bot/careful_policy.h"

class FrugalPolicy : public CarefulPolicy {
  public:
    void BeforeRun(Bot& /*bot*/, Bot::RunRecord& /*r*/) override {}
};

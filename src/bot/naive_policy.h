#pragma once
// Starts a run and always goes on to the next floor: the shortest way
// through the screens, for smoke runs.

#include "bot/bot_policy.h"

class NaivePolicy : public BotPolicy {
  public:
    void OnBar(Bot& bot, Bot::RunRecord& r) override;
};

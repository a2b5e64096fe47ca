#pragma once
// The choices of a bot's player. The Bot walks the run and asks its policy
// at the two places where a player decides: on the start screen before a
// run, and on the choice bar after each won fight. A policy looks and taps
// only through the Bot, so it plays by the screens as the Bot does.

#include <memory>

#include "bot/bot.h"

class BotPolicy {
  public:
    virtual ~BotPolicy() = default;

    static std::unique_ptr<BotPolicy> Make(Bot::Policy policy);

    // A new run begins: what was learnt of the last one is forgotten.
    virtual void OnRunStart() {}
    // On the start screen, before the start button is tapped.
    virtual void BeforeRun(Bot& /*bot*/, Bot::RunRecord& /*r*/) {}
    // The choice bar is in after a won fight; the run goes on to the next
    // floor only through bot.NextFloor().
    virtual void OnBar(Bot& bot, Bot::RunRecord& r) = 0;
};

#pragma once
// A player who devours monsters worth a slot while the gold allows, sweeps a
// floor again with spare gold (a fresh monster to devour, the hero healed),
// hunts stars once its slots are full, takes a wish that favours kinds it
// has already devoured (for their stars) or else trades the wish for gold
// and, between runs, saves up for a hero or for talent levels, buys them and
// picks one of its heroes.

#include <cstddef>
#include <string>
#include <vector>

#include "bot/bot_policy.h"

class CarefulPolicy : public BotPolicy {
  public:
    void OnRunStart() override;
    void BeforeRun(Bot& bot, Bot::RunRecord& r) override;
    void OnBar(Bot& bot, Bot::RunRecord& r) override;

  private:
    // --- between runs ---
    bool BuyTalents(Bot& bot, Bot::RunRecord& r);
    void PickHero(Bot& bot, Bot::RunRecord& r);
    void CloseSlidePanel(Bot& bot, const char* panel);
    // --- on the choice bar ---
    void TakeWish(Bot& bot, Bot::RunRecord& r);
    bool WantsToDevour(const Bot& bot) const;
    std::size_t KindsHeld() const;  // kinds devoured this run that take a slot
    void Next(Bot& bot);

    // Per floor of the run in progress.
    bool devouredHere_ = false;
    bool devourRefusedHere_ = false;
    bool wishHere_ = false;
    bool dropWaited_ = false;  // the floor's drop has been waited for
    std::vector<std::string> eaten_;  // names devoured this run
    // Between runs: saving for this hero (its name), or for talents when empty.
    std::string goal_;
    bool goalSet_ = false;
};

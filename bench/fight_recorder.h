#pragma once
// Notes every fight the run panel plays (FightObserver) and the draws of its
// chance rolls (battle_math::RollSource, drawing from the shared generator
// as the game does), so that the same fights can be computed again later
// with the battle units alone.

#include <vector>

#include "battle/battle_math.h"
#include "fight_record.h"
#include "run/fight_observer.h"

class FightRecorder : public FightObserver, public battle_math::RollSource {
  public:
    // Installs itself as the roll source, and the destructor removes it; the
    // game's links take it as their fight observer (GameLinks::fightObserver).
    FightRecorder();
    ~FightRecorder() override;
    FightRecorder(const FightRecorder&) = delete;
    FightRecorder& operator=(const FightRecorder&) = delete;

    void FightStarted(const HeroUnit& hero, const MonsterUnit& monster) override;
    void FightEnded(bool heroWon) override;
    float Draw() override;

    const std::vector<FightRecord>& fights() const { return fights_; }
    // Draws taken while no fight was open (none are expected).
    long strayDraws() const { return strayDraws_; }

  private:
    std::vector<FightRecord> fights_;
    const HeroUnit* hero_ = nullptr;
    const MonsterUnit* monster_ = nullptr;
    bool open_ = false;
    long strayDraws_ = 0;
};

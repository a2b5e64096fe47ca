#pragma once
// Sees the fights the run panel plays: each start, with both units ready,
// and each end. A benchmark installs one (GameLinks::fightObserver) to note
// what it needs to play the same fights again with the battle units alone;
// the game installs none.

class HeroUnit;
class MonsterUnit;

class FightObserver {
  public:
    virtual ~FightObserver() = default;
    // The hero's debuffs are on the monster and the first round is about to
    // wait. A fight started again (a revive, a run continued) starts anew.
    virtual void FightStarted(const HeroUnit& hero, const MonsterUnit& monster) = 0;
    // The end was found before a blow: one of the two is down.
    virtual void FightEnded(bool heroWon) = 0;

};

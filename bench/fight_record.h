#pragma once
// One fight the game played, as far as the battle arithmetic needs it: both
// units' numbers when the first round began, every draw its chance rolls
// took, and how it ended on the game's clock.

#include <vector>

struct FightRecord {
    // The hero as the fight started.
    int heroAtk = 0, heroDef = 0, heroHp = 0, heroCurrHp = 0;
    double criticalRate = 0, reboundRate = 0, dodgeRate = 0, suckBloodRate = 0,
           restoreHpRate = 0;
    // The monster, the hero's debuffs folded in.
    int monsterAtk = 0, monsterDef = 0, monsterHp = 0, monsterCurrHp = 0;
    bool sweep = false;  // the run's sweep flag: every blow of the hero kills
    std::vector<float> draws;

    // How it ended in the game. A fight left before its end (the run given
    // up or left in the middle of it, a fight started again) has ended false.
    bool ended = false;
    bool heroWon = false;
    int heroHpLeft = 0, monsterHpLeft = 0;
};

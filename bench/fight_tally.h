#pragma once
// What a batch of fights came to. Both ways of playing the same fights (on
// the engine's clock, and by arithmetic alone) must arrive at the same
// tally, or the comparison of their costs means nothing.

#include <cstdint>
#include <string>

struct FightTally {
    long fights = 0;
    long won = 0;
    long rounds = 0;
    long blows = 0;
    std::int64_t hpLeft = 0;  // the hero's HP at the end of every fight, summed

    bool operator==(const FightTally&) const = default;
    std::string Describe() const {
        return std::to_string(fights) + " fights, " + std::to_string(won) + " won, " +
               std::to_string(rounds) + " rounds, " + std::to_string(blows) + " blows, hero HP " +
               std::to_string(hpLeft);
    }
};

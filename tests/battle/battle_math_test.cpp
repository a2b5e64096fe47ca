#include "battle/battle_math.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

namespace {

struct Tape : battle_math::RollSource {
    std::vector<float> draws;
    std::size_t next = 0;
    float Draw() override { return draws[next++]; }
};

// An installed source decides every roll (a draw at most the rate succeeds);
// without one the rolls come from the shared generator again, so a seed
// still replays them.
TEST(BattleMath, RollTakesItsDrawsFromAnInstalledSourceElseTheGenerator) {
    Tape tape;
    tape.draws = {0.5f, 0.5f, 0.0f, 1.0f, 1.0f};
    battle_math::SetRollSource(&tape);
    EXPECT_TRUE(battle_math::Roll(0.5));
    EXPECT_FALSE(battle_math::Roll(0.49));
    EXPECT_TRUE(battle_math::Roll(0));
    EXPECT_FALSE(battle_math::Roll(0.99));
    EXPECT_TRUE(battle_math::Roll(1));
    EXPECT_EQ(tape.next, tape.draws.size());
    battle_math::SetRollSource(nullptr);

    vl::Random::Seed(42);
    std::vector<bool> first;
    for (int i = 0; i < 20; ++i) first.push_back(battle_math::Roll(0.5));
    vl::Random::Seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(battle_math::Roll(0.5), first[static_cast<size_t>(i)]);
    EXPECT_EQ(tape.next, tape.draws.size());
}

}  // namespace

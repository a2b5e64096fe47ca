// The engine's jumping clock: a step goes straight to the next moment a tween
// or timed call fires something, so a long wait costs its events, not its
// frames, and fires the same callbacks in the same order as fixed steps.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sequence.h"
#include "platform/tween.h"
#include "platform/tween_manager.h"

using namespace vl;

namespace {

using Notes = std::vector<std::string>;

struct EngineEventsTest : ::testing::Test {
    EngineEventsTest() {
        Log::SetEcho(false);
        Log::Clear();
    }
};

// A timer: a tween of a private value that calls `f` when it ends.
Tween Timer(Engine& engine, float seconds, std::function<void()> f) {
    auto v = std::make_shared<float>(0.0f);
    return Tween::To(engine, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, seconds)
        .OnComplete(std::move(f));
}

// A little of everything that fires on the clock, over about 90 seconds.
void Stage(Engine& engine, Notes& notes) {
    auto note = [&notes](std::string what) { return [&notes, what] { notes.push_back(what); }; };
    Sequence::Create(engine)
        .AppendInterval(30)
        .AppendCallback(note("seq 30"))
        .Append(Timer(engine, 15, note("seq child 45")))
        .AppendInterval(15)
        .AppendCallback(note("seq 60"))
        .OnComplete(note("seq done"));
    Timer(engine, 20, note("tween 51"))
        .SetDelay(11)
        .SetLoops(2, LoopType::Yoyo)
        .OnStart(note("tween start 11"))
        .OnStepComplete([&notes, cycle = std::make_shared<int>(0)] {
            notes.push_back(++*cycle == 1 ? "tween cycle 31" : "tween cycle 51");
        });
    // A timer started from a callback starts at the next step.
    Timer(engine, 25, [&engine, &notes, note] {
        notes.push_back("chain 25");
        Timer(engine, 40, note("chain 65"));
    });
    Timer(engine, 88.5f, note("late"));
}

}  // namespace

TEST_F(EngineEventsTest, AWaitOfAHundredSecondsIsOneJump) {
    Engine engine;
    bool done = false;
    Timer(engine, 100, [&] { done = true; });
    EXPECT_DOUBLE_EQ(engine.tweens().NextDueIn(1), 100);
    engine.RunForByEvents(100);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine.time().frameCount(), 1);
    EXPECT_NEAR(engine.time().time(), 100, 1e-4);
    EXPECT_TRUE(engine.Idle());
}

TEST_F(EngineEventsTest, JumpsFireWhatFixedStepsFireInTheSameOrder) {
    Notes fixed, jumped;
    long fixedFrames = 0, jumpedFrames = 0;
    {
        Engine engine;
        Stage(engine, fixed);
        engine.RunFor(100, 1.0f / 60);
        fixedFrames = engine.time().frameCount();
    }
    {
        Engine engine;
        Stage(engine, jumped);
        engine.RunForByEvents(100);
        jumpedFrames = engine.time().frameCount();
        EXPECT_TRUE(engine.Idle());
    }
    // Apart by more than a frame, so fixed steps cannot put two in one step.
    const Notes expected = {"tween start 11", "chain 25",    "seq 30", "tween cycle 31",
                            "seq child 45",   "tween cycle 51", "tween 51", "seq 60",
                            "seq done",       "chain 65",    "late"};
    EXPECT_EQ(fixed, expected);
    EXPECT_EQ(jumped, expected);
    EXPECT_GT(fixedFrames, 5000);
    // One step per moment, give or take the ends of nested children and
    // the remainder up to 100 s.
    EXPECT_LE(jumpedFrames, 20);
}

TEST_F(EngineEventsTest, ASequenceStopsTheClockAtEachOfItsCallbacks) {
    Engine engine;
    std::vector<double> at;
    auto mark = [&] { at.push_back(engine.time().time()); };
    Sequence::Create(engine)
        .AppendInterval(1)
        .AppendCallback(mark)
        .AppendInterval(1)
        .AppendCallback(mark)
        .AppendInterval(1.5f)
        .AppendCallback(mark);
    engine.RunForByEvents(10);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1, 1e-5);
    EXPECT_NEAR(at[1], 2, 1e-5);
    EXPECT_NEAR(at[2], 3.5, 1e-5);
    // Three moments and the rest of the ten seconds.
    EXPECT_EQ(engine.time().frameCount(), 4);
    EXPECT_NEAR(engine.time().time(), 10, 1e-5);
}

TEST_F(EngineEventsTest, AnEndlessLoopIsVisitedOncePerCycle) {
    Engine engine;
    int cycles = 0;
    Timer(engine, 1, nullptr).SetLoops(-1).OnStepComplete([&] { ++cycles; });
    engine.RunForByEvents(10.5);
    EXPECT_EQ(cycles, 10);
    EXPECT_EQ(engine.time().frameCount(), 11);
    EXPECT_FALSE(engine.Idle());
}

TEST_F(EngineEventsTest, GameTimeIsReadThroughTheTimeScale) {
    Engine engine;
    engine.time().SetTimeScale(4);
    Notes notes;
    Timer(engine, 10, [&] { notes.push_back("game"); });
    Timer(engine, 10, [&] { notes.push_back("real"); }).SetIgnoreTimeScale();
    EXPECT_DOUBLE_EQ(engine.tweens().NextDueIn(4), 2.5);
    EXPECT_DOUBLE_EQ(engine.AdvanceToNextEvent(100), 2.5);
    EXPECT_EQ(notes, Notes{"game"});
    EXPECT_NEAR(engine.AdvanceToNextEvent(100), 7.5, 1e-5);
    EXPECT_EQ(notes, (Notes{"game", "real"}));
}

TEST_F(EngineEventsTest, NothingIsDueWhenTheClockCannotReachIt) {
    Engine engine;
    EXPECT_TRUE(std::isinf(engine.tweens().NextDueIn(1)));
    Tween paused = Timer(engine, 1, nullptr);
    paused.Pause();
    EXPECT_TRUE(std::isinf(engine.tweens().NextDueIn(1)));
    Timer(engine, 1, nullptr);
    EXPECT_TRUE(std::isinf(engine.tweens().NextDueIn(0)));
    EXPECT_DOUBLE_EQ(engine.tweens().NextDueIn(1), 1);
    // A paused tween is never idle, so the wait takes all it is allowed, in one step.
    engine.time().SetTimeScale(0);
    EXPECT_DOUBLE_EQ(engine.RunUntilIdle(50), 50);
    EXPECT_EQ(engine.time().frameCount(), 1);
}

TEST_F(EngineEventsTest, RunUntilIdleStopsWhenTheLastTimerHasFired) {
    Engine engine;
    int fired = 0;
    Timer(engine, 3, [&] { ++fired; });
    Timer(engine, 7, [&] { ++fired; }).SetDelay(2);
    EXPECT_NEAR(engine.RunUntilIdle(1000), 9, 1e-5);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(engine.Idle());
    EXPECT_EQ(engine.time().frameCount(), 3);  // 2 (the delay), 3, 9
}

// A cosmetic tween's moments are not the clock's: the jumps land where they
// would without it, while it keeps the engine busy until it is over.
TEST_F(EngineEventsTest, ACosmeticTweenLeavesTheJumpsWhereTheyWereAndStillKeepsTheEngineBusy) {
    Engine engine;
    int ended = 0;
    Timer(engine, 0.5f, [&] { ++ended; }).SetLoops(4, LoopType::Yoyo).SetCosmetic();
    Timer(engine, 3, [] {});
    EXPECT_DOUBLE_EQ(engine.tweens().NextDueIn(1), 3);
    EXPECT_FALSE(engine.Idle());
    EXPECT_NEAR(engine.AdvanceToNextEvent(100), 3, 1e-6);
    EXPECT_EQ(ended, 1) << "jumped over, it still ends";
    EXPECT_TRUE(engine.Idle());

    // Alone, it is never due, but the engine is not idle until it has run.
    Timer(engine, 2, [&] { ++ended; }).SetCosmetic();
    EXPECT_TRUE(std::isinf(engine.tweens().NextDueIn(1)));
    EXPECT_FALSE(engine.Idle());
    EXPECT_DOUBLE_EQ(engine.RunUntilIdle(10), 10);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(engine.time().frameCount(), 2);
}

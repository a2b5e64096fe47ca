#include "shell/some_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/tween.h"
#include "platform/tween_manager.h"
#include "shell/some_ex_fun.h"

using vl::Engine;
using vl::Log;
using vl::Node;
using vl::Vec3;

// ------------------------------------------------------------- number lists

TEST(SpliteCfgTest, ParsesEveryPiece) {
    struct Case {
        const char* text;
        std::vector<int> ints;
    };
    for (const Case& c : std::vector<Case>{{"3|7", {3, 7}},
                                           {"12", {12}},
                                           {" -4 | 5 ", {-4, 5}},
                                           {"+8|0|-0", {8, 0, 0}},
                                           {"2147483647|-2147483648", {2147483647, -2147483648}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SomeUtils::SpliteCfg(c.text), c.ints);
    }
}

TEST(SpliteCfgTest, RejectsPiecesThatAreNotNumbers) {
    for (const char* text : {"", "1|", "|1", "1||2", "abc", "3|x", "1.5", "1e3", "0x10",
                             "2147483648", "-2147483649", "+", "-", "+-1", "- 1", "1 2"}) {
        SCOPED_TRACE(text);
        try {
            SomeUtils::SpliteCfg(text);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // The message names the whole text, so a bad table cell can be found.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + text + "\""),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(SpliteCfgTest, DoublesUseThePointAndKeepEveryPiece) {
    EXPECT_EQ(SomeUtils::SpliteCfgToDb("0.1|0.25|3"), (std::vector<double>{0.1, 0.25, 3}));
    EXPECT_EQ(SomeUtils::SpliteCfgToDb(" -1.5 |.5|2e-1"), (std::vector<double>{-1.5, 0.5, 0.2}));
    for (const char* text : {"", "0.1|", "1,5", "inf", "nan", "0x1p3", "1e999", "1.2.3"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SomeUtils::SpliteCfgToDb(text), std::invalid_argument);
    }
}

// ------------------------------------------------------------ timing helpers

namespace {

struct WaitFixture : ::testing::Test {
    Engine engine;
    WaitFixture() {
        Log::SetEcho(false);
        Log::Clear();
        SomeUtils::SetEngine(&engine);
    }
    ~WaitFixture() override { SomeUtils::SetEngine(nullptr); }
};

}  // namespace

TEST_F(WaitFixture, ScaledWaitFollowsTheGameSpeedAndRealWaitDoesNot) {
    engine.time().SetTimeScale(4);
    bool scaled = false, real = false;
    SomeUtils::WaitTimeCall(1, [&] { scaled = true; });
    SomeUtils::WaitTimeCall(
        1, [&] { real = true; }, true);
    engine.RunFor(0.24f);
    EXPECT_FALSE(scaled);
    engine.RunFor(0.02f);
    EXPECT_TRUE(scaled);
    EXPECT_FALSE(real);
    engine.RunFor(0.72f);
    EXPECT_FALSE(real);
    engine.RunFor(0.04f);
    EXPECT_TRUE(real);
}

TEST_F(WaitFixture, ShortWaitIsSixHundredthsOfGameTime) {
    int calls = 0;
    SomeUtils::WaitOneFrame([&] { ++calls; });
    engine.Step(1.0f / 60);  // one frame is not enough
    EXPECT_EQ(calls, 0);
    engine.RunFor(0.05f);
    EXPECT_EQ(calls, 1);
    engine.RunFor(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitFixture, ThrowingCallbackIsLoggedOnceAndOtherWaitsStillFire) {
    std::vector<int> fired;
    SomeUtils::WaitTimeCall(0.5f, [&] { fired.push_back(1); });
    SomeUtils::WaitTimeCall(0.5f, [] { throw std::runtime_error("broken wait"); });
    SomeUtils::WaitOneFrame([] { throw std::logic_error("broken frame"); });
    SomeUtils::WaitTimeCall(0.5f, [&] { fired.push_back(2); });
    SomeUtils::WaitTimeCall(1.0f, [&] { fired.push_back(3); });
    engine.RunFor(2);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Log::Count("broken wait"), 1);
    EXPECT_EQ(Log::Count("broken frame"), 1);
    // The log names the caller, not the timer behind it.
    EXPECT_EQ(Log::Count("WaitTimeCall: the callback threw: broken wait"), 1);
    EXPECT_EQ(Log::Count("WaitOneFrame: the callback threw: broken frame"), 1);
}

TEST_F(WaitFixture, AbsentCallableCompletesSilently) {
    SomeUtils::WaitTimeCall(0.1f, nullptr);
    SomeUtils::WaitOneFrame({});
    EXPECT_EQ(engine.tweens().ActiveCount(), 2);
    engine.RunFor(0.5f);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(WaitFixture, AnOwnedCallDiesWithItsOwnerAndANullOwnerIsRefused) {
    Node* run = Node::Create("Run", engine.root());
    Node* fight = Node::Create("Fight", run);
    std::vector<std::string> fired;
    SomeUtils::WaitTimeCall(fight, 0.5f, [&] { fired.push_back("blow"); });
    SomeUtils::WaitOneFrame(run, [&] { fired.push_back("start"); });
    SomeUtils::WaitTimeCall(run, 1.0f, [&] { fired.push_back("real"); }, true);
    SomeUtils::WaitTimeCall(2.0f, [&] { fired.push_back("unowned"); });
    engine.RunFor(0.1f);
    vl::Tween::KillTreeOf(fight);  // the fight ends; the run goes on
    engine.RunFor(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "real"}));

    SomeUtils::WaitTimeCall(run, 0.2f, [&] { fired.push_back("after"); });
    Node::Destroy(run);
    SomeUtils::WaitTimeCall(nullptr, 0.2f, [&] { fired.push_back("nobody's"); });
    EXPECT_EQ(Log::Count("no owner given"), 1);
    engine.RunFor(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "real", "unowned"}));
}

TEST_F(WaitFixture, PressEffectGrowsThenSettlesEvenWhenPressedTwice) {
    Node* btn = Node::Create("Btn", engine.root());
    SomeUtils::BtnClkEff(btn);
    engine.RunFor(SomeUtils::SCALE_TIME);
    EXPECT_NEAR(btn->localScale().x, 1.2f, 1e-4);
    engine.RunFor(0.05f);
    Vec3 midway = btn->localScale();
    EXPECT_LT(midway.x, 1.2f);
    EXPECT_GT(midway.x, 1.0f);

    // Second press while shrinking: grows again from where it is.
    SomeUtils::BtnClkEff(btn);
    engine.Step(1.0f / 60);
    EXPECT_GT(btn->localScale().x, 1.0f);
    engine.RunFor(0.5f);
    EXPECT_EQ(btn->localScale(), Vec3::One());
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(WaitFixture, PressEffectOnADestroyedItemStopsQuietly) {
    Node* btn = Node::Create("Btn", engine.root());
    SomeUtils::BtnClkEff(btn);
    engine.RunFor(0.05f);
    Node::Destroy(btn);
    engine.RunFor(0.5f);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(WaitFixture, ShowAndHideReturnTheirArgument) {
    Node* n = Node::Create("N", engine.root());
    EXPECT_EQ(SomeExFun::Hide(n), n);
    EXPECT_FALSE(n->activeSelf());
    EXPECT_EQ(SomeExFun::Show(n), n);
    EXPECT_TRUE(n->activeSelf());
    EXPECT_EQ(SomeExFun::HideScale(n), n);
    EXPECT_EQ(n->localScale(), Vec3::Zero());
    EXPECT_EQ(SomeExFun::ShowScale(n), n);
    EXPECT_EQ(n->localScale(), Vec3::One());
    EXPECT_EQ(SomeExFun::Show(nullptr), nullptr);
}

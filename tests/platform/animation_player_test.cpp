/*
 * Steps an engine by chosen amounts of time and checks where AnimationPlayer clips have brought a
 * node's scale, alpha and position, and which end events its listeners got. The fixture loads a
 * one-shot state and a looping one into an inactive node, so a test's SetActive(true) is what
 * starts the clock. Most expected values are points on linear tracks, worked out from the time
 * stepped so far. The last test needs no engine and feeds malformed layouts straight to Load.
 */
#include "platform/animation_player.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/tween_manager.h"

using namespace vl;

namespace {

// Gives the alpha tracks a graphic on the node to fade.
struct Swatch : ComponentOf<Swatch, Graphic> {};

// Collects the end events of its node; may react to one by playing another state.
struct Listener : ComponentOf<Listener>, AnimEventReceiver {
    std::vector<std::string> got;
    // While empty, the listener only records. Once set, every event it hears starts this state,
    // including the events of that state itself.
    std::string thenPlay;
    void OnAnimEvent(const std::string& e) override {
        got.push_back(e);
        if (!thenPlay.empty()) node()->GetComponent<AnimationPlayer>()->Play(thenPlay);
    }
};

// "eat" lasts 0.5 s: scale runs 0 to 1.2 in 0.3 s, then to 1 in 0.2 s. The second scale track has
// no "from", so it carries on from where the first one ended. One pass of "bob" lasts 1 s, and its
// zero-length x track sets 3 at once.
const char* kEatLayout = R"({
  "states": [
    { "name": "eat",
      "tracks": [
        { "prop": "scale", "from": 0, "to": 1.2, "time": 0, "duration": 0.3, "ease": "Linear" },
        { "prop": "scale", "to": 1, "time": 0.3, "duration": 0.2, "ease": "Linear" },
        { "prop": "alpha", "from": 0, "to": 1, "duration": 0.5 }
      ],
      "endEvent": "EffEnd" },
    { "name": "bob", "loop": true, "endEvent": "Bob",
      "tracks": [ { "prop": "y", "to": 10, "duration": 0.5 },
                  { "prop": "y", "to": 0, "time": 0.5, "duration": 0.5 },
                  { "prop": "x", "from": 3, "to": 3, "duration": 0 } ] }
  ],
  "playOnActivate": "eat"
})";

struct AnimFixture : ::testing::Test {
    Engine engine;
    Node* n = nullptr;
    Listener* a = nullptr;
    Listener* b = nullptr;
    AnimationPlayer* player = nullptr;

    AnimFixture() {
        // The log is shared by the whole process, so it is emptied here for the tests that look at
        // its entries.
        Log::SetEcho(false);
        Log::Clear();
        n = Node::Create("Eff", engine.root());
        // Inactive before the player is added and loaded; otherwise "eat" would not wait for the
        // test to activate the node.
        n->SetActive(false);
        n->AddComponent<Swatch>();
        a = n->AddComponent<Listener>();
        // Sits between the two listeners, so the tests cover a receiver on either side of the
        // player.
        player = n->AddComponent<AnimationPlayer>();
        b = n->AddComponent<Listener>();
        player->Load(nlohmann::json::parse(kEatLayout));
    }
};

}  // namespace

TEST_F(AnimFixture, LoadedStatePlaysOnActivateAndSendsItsEndEvent) {
    EXPECT_FALSE(player->IsPlaying());
    n->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->currentState(), "eat");
    // Half of the 0.3 s growth: 1.2 * 0.15 / 0.3 = 0.6.
    engine.Step(0.15f);
    EXPECT_FLOAT_EQ(n->localScale().x, 0.6f);
    engine.Step(0.25f);  // 0.1 s into the shrink, which started from 1.2
    EXPECT_NEAR(n->localScale().x, 1.1f, 1e-5);
    EXPECT_TRUE(a->got.empty());
    engine.Step(0.1f);
    EXPECT_EQ(n->localScale(), Vec3::One());
    EXPECT_EQ(n->GetComponent<Swatch>()->alpha(), 1);
    EXPECT_FALSE(player->IsPlaying());
    // Every receiver on the node hears it, once.
    EXPECT_EQ(a->got, std::vector<std::string>{"EffEnd"});
    EXPECT_EQ(b->got, std::vector<std::string>{"EffEnd"});
    engine.Step(1);
    EXPECT_EQ(a->got.size(), 1u);
}

TEST_F(AnimFixture, OneBigStepEndsTheClipExactly) {
    n->SetActive(true);
    // Far beyond the 0.5 s clip: both scale tracks finish within one step, and the later one must
    // have the last word, leaving 1 and not 1.2.
    engine.Step(10);
    EXPECT_EQ(n->localScale(), Vec3::One());
    EXPECT_EQ(a->got, std::vector<std::string>{"EffEnd"});
}

TEST_F(AnimFixture, GameTimeByDefault) {
    // At double speed a step of 0.25 s is 0.5 s of game time, just the length of "eat".
    engine.time().SetTimeScale(2);
    n->SetActive(true);
    engine.Step(0.25f);
    EXPECT_EQ(a->got, std::vector<std::string>{"EffEnd"});
}

TEST_F(AnimFixture, LoopingStateSendsItsEventEveryPassAndKeepsPlaying) {
    n->SetActive(true);
    // Replaces the "eat" that activation started. The cut-off clip sends no "EffEnd", as the list
    // checked below shows.
    player->Play("bob");
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(n->localPosition().x, 3);
    // Now 2.25 s in: passes ended at 1 s and 2 s, hence two events, and the third pass is under
    // way.
    engine.Step(2.0f);
    EXPECT_EQ(a->got, (std::vector<std::string>{"Bob", "Bob"}));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->currentState(), "bob");
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    engine.Step(2);
    EXPECT_EQ(a->got.size(), 2u);
}

TEST_F(AnimFixture, PlayFromTheEndEventChainsClips) {
    // Play is called from inside the handler, while "EffEnd" is being handed out. The other
    // listener must still get it, and the finished clip must not stop the one just started.
    a->thenPlay = "bob";
    n->SetActive(true);
    engine.Step(0.5f);
    EXPECT_EQ(a->got, std::vector<std::string>{"EffEnd"});
    EXPECT_EQ(b->got, std::vector<std::string>{"EffEnd"});
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->currentState(), "bob");
}

TEST_F(AnimFixture, PlayingAgainRestartsAndDeactivationStops) {
    n->SetActive(true);
    engine.Step(0.4f);
    // Without the restart the clip would reach 0.55 s and send its event. Restarted, it stands at
    // 0.15 s, so scale is 0.6 again and nothing has been sent.
    player->Play("eat");
    engine.Step(0.15f);
    EXPECT_FLOAT_EQ(n->localScale().x, 0.6f);
    n->SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    engine.Step(1);
    EXPECT_TRUE(a->got.empty());
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_TRUE(Log::Contains("no state \"missing\""));
}

TEST_F(AnimFixture, DestroyedNodeMidClipSendsNothing) {
    n->SetActive(true);
    engine.Step(0.2f);
    Node::Destroy(n);
    engine.Step(1);
    // The clip was cut at 0.2 s of 0.5 s, so a tween that outlived its node would still be counted
    // or leave a log entry.
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(AnimFixture, StatesAddedInCodeAndClonedPlayers) {
    AnimationPlayer::State pop;
    pop.name = "pop";
    pop.endEvent = "Popped";
    // Scale from 2 to 0, starting at once and lasting 0.2 s, so it passes 1 at 0.1 s.
    pop.tracks.push_back({AnimationPlayer::Prop::Scale, 2.0f, 0.0f, 0.0f, 0.2f, Ease::Linear});
    player->AddState(pop);
    player->SetPlayOnActivate("");
    n->SetActive(true);
    // The copy takes along the state added in code, and its end event goes to its own listener,
    // not to the original's.
    Node* copy = n->Clone(engine.root());
    auto* copied = copy->GetComponent<AnimationPlayer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_TRUE(copied->Play("pop"));
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(copy->localScale().x, 1.0f);
    EXPECT_EQ(n->localScale(), Vec3::One());  // the original is not moved by the copy
    engine.Step(0.1f);
    EXPECT_EQ(copy->GetComponent<Listener>()->got, std::vector<std::string>{"Popped"});
    EXPECT_TRUE(a->got.empty());
}

TEST_F(AnimFixture, FirstStartValueShowsWhenTheClipStarts) {
    n->SetActive(true);
    AnimationPlayer::State late;
    late.name = "late";
    late.tracks.push_back({AnimationPlayer::Prop::Alpha, 0.0f, 1.0f, 0.5f, 0.5f, Ease::Linear});
    late.tracks.push_back({AnimationPlayer::Prop::Y, std::nullopt, 5.0f, 0.5f, 0.5f, Ease::Linear});
    player->AddState(late);
    // The y track has no start value, so it must pick up this 2 when its turn comes at 0.5 s.
    n->SetLocalPosition({0, 2});
    player->Play("late");
    EXPECT_EQ(n->GetComponent<Swatch>()->alpha(), 0);  // faded out before its track begins
    engine.Step(0.25f);
    EXPECT_EQ(n->localPosition().y, 2);  // no start value given: left alone until its turn
    // At 0.75 s both tracks are halfway: alpha is 0.5 and y is 2 + (5 - 2) / 2 = 3.5.
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(n->GetComponent<Swatch>()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(n->localPosition().y, 3.5f);
}

TEST(AnimationPlayerLoadTest, MalformedLayoutsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each layout is valid JSON, so the refusal has to come from Load, and the reason is a
    // fragment of the message, not the whole of it.
    for (
        const Case& c : std::vector<Case>{
            {R"({"states":[{"tracks":[]}]})", "needs a \"name\""},
            {R"({"states":[{"name":"s","tracks":[{"prop":"rotation","to":1,"duration":1}]}]})",
             "unknown prop"},
            {R"({"states":[{"name":"s","tracks":[{"prop":"x","duration":1}]}]})", "needs \"to\""},
            {R"({"states":[{"name":"s","tracks":[{"prop":"x","to":1,"duration":1,"ease":"Wobble"}]}]})",
             "unknown ease"},
            {R"({"states":[{"name":"s","tracks":[{"prop":"x","to":"far","duration":1}]}]})",
             "must be a number"},
            {R"({"states":[{"name":"s","tracks":[{"prop":"x","to":1,"duration":1,"delay":2}]}]})",
             "unknown key \"delay\""},
            {R"({"states":[],"playOnActivate":"ghost"})", "names no state"},
            {R"({"states":{}})", "must be an array"},
        }) {
        SCOPED_TRACE(c.json);
        // A new player for each case, attached to no node: Load has to judge a layout without one.
        AnimationPlayer p;
        try {
            p.Load(nlohmann::json::parse(c.json));
            // Reached only when Load returns normally. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

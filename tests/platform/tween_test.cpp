/*
 * Exercises the easing curves, single tweens and sequences by advancing an engine by hand with
 * chosen time steps and then comparing values, callback order and the number of live tweens. The
 * curve tests call the easing functions directly. The others share a fixture whose engine plays
 * the tweens and whose event list records callbacks as they fire. A test sets up its tweens first,
 * then steps, because playback moves only when the engine is stepped. Expected numbers are worked
 * out from elapsed time, so changing a duration, delay or step means recomputing them.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/sequence.h"
#include "platform/tween_manager.h"

using namespace vl;

namespace {

// Stands for an image or a label: anything with a colour.
struct Swatch : ComponentOf<Swatch, Graphic> {};

// GoogleTest builds a new fixture for each test, so the engine and the event list start fresh and
// no tween carries over from one test to the next.
struct TweenFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> events;

    // The log is reached through static calls and is not part of the fixture. Without clearing it,
    // messages from an earlier test would add to the counts that later tests compare exactly.
    TweenFixture() {
        Log::SetEcho(false);
        Log::Clear();
    }
    Node* MakeNode(const char* name = "N") { return Node::Create(name, engine.root()); }
    // The returned closure keeps its own copy of the text but points back to the fixture, so it
    // may outlive the argument but not the test. The order of entries in the list is the order in
    // which callbacks ran.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    // A linear tween of `v` from its value at start to `to`.
    Tween Linear(float& v, float to, float duration) {
        // Both lambdas hold the float by reference, so the variable must live for as long as the
        // engine steps the tween. The linear ease lets a test read the expected value straight off
        // the share of the duration that has passed.
        return Tween::To(engine, [&v] { return v; }, [&v](float x) { v = x; }, to, duration)
            .SetEase(Ease::Linear);
    }
    // A tween inside a sequence is not counted by itself, only the sequence that holds it.
    int Active() { return engine.tweens().ActiveCount(); }
};

}  // namespace

// ------------------------------------------------------------------- easing

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the enumerators running from 0 to kCount - 1 without gaps.
    for (int i = 0; i < Easing::kCount; ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1), 1);
        // The formulas themselves meet the ends, not only the clamp.
        EXPECT_NEAR(Easing::Evaluate(e, 1e-6f), 0, 0.01);
        // The tolerance has to admit steep curves: the usual circular ease-out has already climbed
        // to about sqrt(2e-6), or 0.0014, one millionth of the way in.
        EXPECT_NEAR(Easing::Evaluate(e, 1 - 1e-6f), 1, 0.01);
        EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
    }
    // A name in the wrong case gives no curve at all instead of falling back to the default.
    EXPECT_EQ(Easing::FromName("outQuad"), std::nullopt);
}

TEST(EasingTest, CurvesHaveTheirShape) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                   Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                   Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5);
        // In-out curves are point-symmetric around the middle.
        EXPECT_NEAR(Easing::Evaluate(e, 0.3f) + Easing::Evaluate(e, 0.7f), 1, 1e-4);
    }
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    // Ease-out mirrors ease-in: 1 - (1 - 0.5)^2 = 0.75, against 0.25 for InQuad at the same point.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1);  // overshoots
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutBounce, 1 / 2.75f),
                    1);  // first bounce touches the end
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}

// ------------------------------------------------------------- basic tweens

TEST_F(TweenFixture, DefaultEaseIsOutQuadOnGameTime) {
    float v = 0;
    Tween::To(engine, [&] { return v; }, [&](float x) { v = x; }, 1, 1.0f);
    // One number checks both defaults. Half of the one-second duration passes, and OutQuad gives 1
    // - 0.5^2 = 0.75; a linear ease would give 0.5, and ignoring the scale would give 1.
    engine.time().SetTimeScale(0.5f);
    engine.Step(1.0f);  // half a second of game time
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenFixture, StartValueIsReadWhenTheDelayRunsOut) {
    float v = 0;
    Linear(v, 10, 1).SetDelay(0.5f);
    engine.Step(0.25f);
    EXPECT_EQ(v, 0);
    v = 6;  // moved by someone else during the delay
    // This step uses up the delay exactly, so 6 becomes the start value. The next half second then
    // gives 6 + (10 - 6) * 0.5 = 8, where a start read at creation would give 5.
    engine.Step(0.25f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(v, 8);  // halfway from 6, not from 0
}

TEST_F(TweenFixture, NodeAndGraphicTweensDriveTheirProperty) {
    Node* parent = MakeNode("P");
    // The parent's offset and scale make local and world coordinates differ, so a tween that mixed
    // them up would land in the wrong place.
    parent->SetLocalPosition({100, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* n = Node::Create("C", parent);
    n->SetLocalPosition({1, 2, 3});
    auto* img = n->AddComponent<Swatch>();
    img->SetColor({1, 0, 0, 1});

    Tween::LocalMoveX(n, 11, 1).SetEase(Ease::Linear);
    Tween::LocalMoveY(n, 12, 1).SetEase(Ease::Linear);
    Tween::Scale(n, 3.0f, 1).SetEase(Ease::Linear);
    Tween::ColorTo(img, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);
    engine.Step(0.5f);
    EXPECT_EQ(n->localPosition(), (Vec3{6, 7, 3}));  // x and y alone, z untouched
    EXPECT_EQ(n->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(img->color(), (Color{0.5f, 0, 0.5f, 1}));
    // Lets the first four tweens finish, so that they no longer write the position and colour that
    // the next two drive.
    engine.Step(0.5f);

    // Move aims at a world position. With the parent at x = 100 and scale 2, world 0 means local
    // (0 - 100) / 2 = -50. The two-value target also brings z from 3 to 0.
    Tween::Move(n, {0, 0}, 1).SetEase(Ease::Linear);
    // The ease is left at its default because only the end value is checked. Blue staying at 1
    // shows that a fade changes alpha alone.
    Tween::Fade(img, 0.2f, 1);
    engine.Step(1);
    EXPECT_EQ(n->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(n->localPosition(), (Vec3{-50, 0, 0}));
    EXPECT_FLOAT_EQ(img->alpha(), 0.2f);
    EXPECT_EQ(img->color().b, 1);
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, OneBigStepRunsEveryLoopInOrderAndLandsOnTheEnd) {
    float v = 0;
    Linear(v, 1, 0.5f)
        .SetDelay(0.25f)
        .SetLoops(3)
        .OnStart(Note("start"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // The delay and three loops need 0.25 + 3 * 0.5 = 1.75 seconds, so the whole life of the tween
    // falls inside this step. The value is compared exactly: the last write must be the target
    // itself, not a rounded neighbour.
    engine.Step(10);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "step", "step", "step", "complete", "kill"}));
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, LeftoverTimeCarriesIntoTheNextLoop) {
    float v = 0;
    Linear(v, 1, 1).SetLoops(2, LoopType::Yoyo);
    engine.Step(1.25f);  // a quarter into the way back
    EXPECT_FLOAT_EQ(v, 0.75f);
    engine.Step(1);
    EXPECT_EQ(v, 0);  // a yoyo with an even count ends where it began

    float w = 0;
    Linear(w, 1, 1).SetLoops(-1).OnComplete(Note("never"));
    // Three full cycles and half of a fourth. A loop count of -1 never runs out, so OnComplete
    // must stay silent.
    engine.Step(3.5f);
    EXPECT_FLOAT_EQ(w, 0.5f);
    EXPECT_TRUE(events.empty());

    // Endless and (next to) empty: one cycle per step instead of spinning.
    int cycles = 0;
    // Two tweens over two steps, one cycle each per step, make the expected four. The endless
    // tween above is still running and also writes w, but it does not touch the counter.
    for (float d : {0.0f, 1e-7f}) Linear(w, 1, d).SetLoops(-1).OnStepComplete([&] { ++cycles; });
    engine.Step(0);
    engine.Step(0.5f);
    EXPECT_EQ(cycles, 4);
}

TEST_F(TweenFixture, ZeroDurationCompletesAtTheNextUpdate) {
    float v = 0;
    Linear(v, 5, 0).OnComplete(Note("done"));
    EXPECT_TRUE(events.empty());
    // A step of zero time is enough to finish it. Creating the tween fires nothing, which leaves
    // the caller free to attach callbacks first.
    engine.Step(0);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenFixture, RealTimeTweensIgnoreTheTimeScale) {
    float game = 0, real = 0;
    Linear(game, 1, 1);
    Linear(real, 1, 1).SetIgnoreTimeScale();
    engine.time().SetTimeScale(4);
    // Game time advances by 0.125 * 4 = 0.5 while real time advances by 0.125.
    engine.Step(0.125f);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_FLOAT_EQ(real, 0.125f);
    engine.time().SetTimeScale(0);  // a frozen game does not stop real time
    engine.Step(0.125f);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_FLOAT_EQ(real, 0.25f);
}

// ------------------------------------------------------------ the update loop

TEST_F(TweenFixture, TweenCreatedDuringAnUpdateStartsAtTheNextOne) {
    float second = 0;
    float first = 0;
    Linear(first, 1, 0.1f).OnComplete([&] { Linear(second, 1, 1); });
    // The first tween needs only 0.1 of this step. Had the other 0.4 been passed on, the new tween
    // would already stand at 0.4.
    engine.Step(0.5f);  // first completes; the leftover is not given to the new tween
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Active(), 1);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenFixture, KillingOthersFromACallbackIsSafe) {
    std::vector<Tween> victims;
    float v = 0;
    // The list is captured by reference and is still empty here. By the time the callback runs it
    // holds the five tweens created below, which are due to complete in the same step.
    Linear(v, 1, 0.1f).OnComplete([&] {
        for (auto& t : victims) t.Kill();
    });
    for (int i = 0; i < 5; ++i) victims.push_back(Linear(v, 1, 0.1f).OnComplete(Note("victim")));
    engine.Step(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Active(), 0);
    for (auto& t : victims) EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, ThrowingCallbackIsLoggedOnceAndOthersStillRun) {
    float v = 0;
    Linear(v, 1, 0.5f).OnComplete(Note("before"));
    Linear(v, 1, 0.5f)
        .OnComplete([] { throw std::runtime_error("boom in callback"); })
        .OnKill(Note("kill"));
    Linear(v, 1, 0.5f).OnComplete(Note("after"));
    engine.Step(1);
    // The second step shows that the failed tween is gone: if it were still updated, its message
    // would be logged again. Its OnKill still ran, between the callbacks of its neighbours.
    engine.Step(1);
    EXPECT_EQ(Log::Count("boom in callback"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"before", "kill", "after"}));
}

// A callback runs where it is kept, not from a copy: one that replaces or
// clears itself on its handle must still have what it captured until it
// returns (the sanitizer build sees a use after free otherwise), and the
// next cycle runs whatever it left there.
TEST_F(TweenFixture, ACallbackThatReplacesItselfFinishesItsRun) {
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "clears itself" : "replaces itself");
        // Both rounds share one fixture, so the entries of the first must not reach the second.
        events.clear();
        float v = 0;
        Tween t = Linear(v, 1, 0.1f).SetLoops(3);
        const std::string said(64, 'x');  // held on the heap by the lambda's copy
        t.OnStepComplete([this, &t, clear, said] {
            if (clear)
                t.OnStepComplete(nullptr);
            else
                t.OnStepComplete(Note("replacement"));
            // Reads the captured string after the callback has been replaced or cleared, which
            // works only if the running lambda is still alive.
            events.push_back(said.substr(0, 3));
        });
        engine.Step(1);
        // Three cycles fit into the step. The first runs the original callback; the second and
        // third run the replacement, or nothing if it was cleared.
        const std::vector<std::string> want =
            clear ? std::vector<std::string>{"xxx"} : std::vector<std::string>{"xxx", "replacement", "replacement"};
        EXPECT_EQ(events, want);
    }
}

// The same from a callback nested in it: OnComplete kills its own tween, and
// the OnKill that runs meanwhile replaces the OnComplete still running.
TEST_F(TweenFixture, ACallbackReplacedFromANestedOneFinishesItsRun) {
    float v = 0;
    Tween t = Linear(v, 1, 0.1f);
    const std::string said(64, 'y');
    // Kill runs this at once, inside the OnComplete that called it, so "kill" is recorded before
    // "yyy".
    t.OnKill([this, &t] {
        events.push_back("kill");
        t.OnComplete(Note("late"));
    });
    t.OnComplete([this, &t, said] {
        t.Kill();
        events.push_back(said.substr(0, 3));
    });
    engine.Step(1);
    // Gives the callback installed as "late" a chance to run; the tween has already ended, so it
    // must not.
    engine.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"kill", "yyy"}));
}

TEST_F(TweenFixture, ThrowingSetterStopsOnlyItsOwnTween) {
    float v = 0;
    Tween::To(engine, [] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 1)
        .OnComplete(Note("bad"));
    Linear(v, 1, 1).OnComplete(Note("good"));
    engine.Step(0.5f);
    // The failing tween would reach its end here. It was stopped at its first failed write, so
    // there is no second message and no completion.
    engine.Step(0.5f);
    EXPECT_EQ(Log::Count("bad setter"), 1);
    EXPECT_EQ(events, std::vector<std::string>{"good"});
    EXPECT_EQ(v, 1);
}

TEST_F(TweenFixture, HandleOutlivesItsTween) {
    float v = 0;
    Tween t = Linear(v, 1, 0.5f);
    EXPECT_TRUE(t.IsActive());
    engine.Step(1);
    EXPECT_FALSE(t.IsActive());
    // Every call on a finished tween does nothing.
    t.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).OnComplete(Note("late")).Kill(true);
    t.Pause();
    engine.Step(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(v, 1);
    // A default-made handle refers to no tween. It accepts the same calls and tests as false.
    Tween none;
    none.OnComplete(Note("none")).Kill();
    EXPECT_FALSE(none);
}

TEST_F(TweenFixture, TimingIsFixedOnceTheTweenPlays) {
    float v = 0;
    Tween t = Linear(v, 1, 1);
    engine.Step(0.5f);
    t.SetDelay(5).SetLoops(4);
    // One message for each refused call. The tween then ends after one second in total, which
    // neither a 5-second delay nor four loops would allow.
    EXPECT_EQ(Log::Count("too late"), 2);
    engine.Step(0.5f);
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, PausedTweenHolds) {
    float v = 0;
    Tween t = Linear(v, 1, 1);
    t.Pause();
    // Time spent paused is dropped, not saved up: after Play, half a second gives 0.5 and not 1.
    engine.Step(0.5f);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

// ------------------------------------------------------- targets and kills

TEST_F(TweenFixture, DestroyedTargetEndsTheTweenWithoutAnyCallback) {
    Node* n = MakeNode();
    Node* other = MakeNode("Other");
    auto* img = n->AddComponent<Swatch>();
    Tween::Scale(n, 2.0f, 1)
        .OnUpdate(Note("update"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Tween::Fade(img, 0, 1).OnComplete(Note("fade"));
    float v = 0;
    Linear(v, 1, 1).SetTarget(n).OnComplete(Note("plain"));
    // Another tween destroys the node in the middle of the same update.
    Linear(v, 1, 0.5f).SetTarget(other).OnComplete([&] { Node::Destroy(n); });
    engine.Step(0.5f);
    // Drops updates recorded while the node was still alive, so what follows holds only callbacks
    // fired after its destruction.
    events.clear();
    engine.Step(0.25f);
    engine.Step(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Active(), 0);

    // Destroyed while still in its delay.
    Node* m = MakeNode();
    Tween::Scale(m, 2.0f, 1).SetDelay(1).OnStart(Note("start")).OnComplete(Note("complete"));
    engine.Step(0.5f);
    Node::Destroy(m);
    // About half of the delay is still left, so the tween can only have ended because its target
    // is gone.
    engine.Step(0.01f);
    EXPECT_EQ(Active(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenFixture, KillTargetWithOrWithoutCompleting) {
    Node* a = MakeNode("A");
    Node* b = MakeNode("B");
    Tween::Scale(a, 3.0f, 1).SetDelay(0.5f).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    Tween::Scale(b, 3.0f, 1).OnComplete(Note("b complete")).OnKill(Note("b kill"));
    engine.Step(0.25f);
    // The default ease makes the value in mid-flight awkward to compute, so it is saved and
    // compared exactly: a kill without completing must not move the node.
    Vec3 bNow = b->localScale();

    engine.tweens().KillTarget(a->id(), true);  // still in its delay: jumps to the end anyway
    EXPECT_EQ(a->localScale(), (Vec3{3, 3, 3}));
    engine.tweens().KillTarget(b->id(), false);
    EXPECT_EQ(b->localScale(), bNow);
    EXPECT_EQ(events, (std::vector<std::string>{"a complete", "a kill", "b kill"}));
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, CompletingASequenceByTargetRunsWhatIsLeftInOrder) {
    Node* n = MakeNode();
    Sequence s = Sequence::Create(engine);
    s.AppendCallback(Note("first"))
        .Append(Tween::LocalMoveY(n, 40, 1))
        .AppendCallback(Note("middle"))
        .Append(Tween::Scale(n, 0.5f, 1));
    s.OnComplete(Note("done"));
    engine.Step(0.5f);
    // The sequence is found through the targets of its children. Its first callback already ran in
    // the step above and is not repeated; the rest runs in timeline order, including a scale that
    // had not begun.
    engine.tweens().KillTarget(n->id(), true);
    EXPECT_EQ(n->localPosition().y, 40);
    EXPECT_EQ(n->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(events, (std::vector<std::string>{"first", "middle", "done"}));
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, CompletingAnEndlessTweenEndsItsCycle) {
    float v = 0;
    Tween t = Linear(v, 1, 1)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete(Note("step"))
                  .OnComplete(Note("done"));
    engine.Step(1.5f);  // halfway back
    // An endless tween has no last cycle, so the one in progress is taken as the last. It is on
    // its way back, hence the end value 0, and finishing it fires a second "step".
    t.Complete();
    EXPECT_EQ(v, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "done"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, CompleteAskedFromOwnCallbackFinishesAfterTheStep) {
    float v = 0;
    // Declared before it is assigned because the callback captures it by reference. The callback
    // runs only once the engine steps, when the handle is already filled.
    Tween t;
    t = Linear(v, 1, 1).SetLoops(3).OnStepComplete([&] {
        events.push_back("step");
        t.Complete();
    });
    t.OnComplete(Note("done"));
    // The step covers one cycle of three. The request made in that cycle's callback runs the other
    // two afterwards, and asking again from within them does not complete the tween twice.
    engine.Step(1.1f);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step", "step", "done"}));
}

TEST_F(TweenFixture, KillTreeReachesDescendantsAndSequencesHoldingThem) {
    Node* pooled = MakeNode("Tip");
    Node* label = Node::Create("Label", pooled);
    Node* elsewhere = MakeNode("Other");
    Tween::LocalMoveY(pooled, 100, 1).OnKill(Note("root"));
    Sequence s = Sequence::Create(engine);
    // Only the second child belongs to the tree, and it has not started yet. That is enough to end
    // the whole sequence, while the separate tween on the other node goes on.
    s.Append(Tween::Scale(elsewhere, 2.0f, 1)).Append(Tween::Scale(label, 2.0f, 1));
    s.OnKill(Note("seq"));
    Tween::Scale(elsewhere, 5.0f, 1).OnKill(Note("untouched"));
    engine.Step(0.1f);
    engine.tweens().KillTree(pooled);
    EXPECT_EQ(events, (std::vector<std::string>{"root", "seq"}));
    EXPECT_EQ(Active(), 1);
}

TEST_F(TweenFixture, AnOwnedTweenEndsWithItsOwnerAndLeavesItsTargetsOtherTweens) {
    // A run owns the slide of a view; ending the run ends the slide, not the
    // view's press effect, and a run that is gone runs nothing at all.
    Node* run = MakeNode("Run");
    Node* fight = Node::Create("Fight", run);
    Node* view = MakeNode("View");
    float wait = 0;
    Tween::LocalMoveX(view, 100, 1).SetEase(Ease::Linear).SetOwner(run).OnComplete(Note("slide")).OnKill(Note("slide kill"));
    Tween::Scale(view, 1.2f, 1).OnComplete(Note("press"));
    Linear(wait, 1, 1).SetOwner(fight).OnComplete(Note("blow"));
    engine.Step(0.5f);
    // Reaches the slide through its owner and the blow through an owner one level down. The slide
    // stops halfway to 100, so the view stays at 50, and the press effect plays on because nothing
    // ties it to the run.
    Tween::KillTreeOf(run);
    engine.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"slide kill", "press"}));
    EXPECT_FLOAT_EQ(view->localPosition().x, 50);

    events.clear();
    Linear(wait, 1, 1).SetOwner(fight).OnComplete(Note("late blow")).OnKill(Note("late kill"));
    // The owner here is the child node, so this call leaves the tween running; otherwise "late
    // kill" would be recorded.
    Tween::KillTweensOf(run);  // the owner itself, not what lies below it
    engine.Step(0.5f);
    Node::Destroy(run);  // a destroyed owner: silently, not even OnKill
    engine.Step(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Active(), 0);
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenFixture, SequenceWithJoinAndInsertLandsExactlyInOneStep) {
    Node* n = MakeNode();
    float a = 0, b = 0, c = 0;
    Sequence s = Sequence::Create(engine);
    s.Append(Tween::LocalMoveX(n, 50, 0.3f).SetEase(Ease::OutBack))
        .Append(Linear(a, 1, 0.5f).OnComplete(Note("a")))
        .Join(Linear(b, 2, 0.25f).OnComplete(Note("b")))
        .Insert(0.1f, Linear(c, 3, 0.3f).SetDelay(0.2f).OnComplete(Note("c")))
        .InsertCallback(0.45f, Note("at 0.45"))
        .AppendInterval(0.2f)
        .AppendCallback(Note("end"));
    s.OnComplete(Note("seq"));
    // The first move fills 0 to 0.3 and a follows until 0.8. b starts together with a. c is placed
    // at 0.1, waits 0.2 and ends at 0.6. The interval then extends the total from 0.8 to 1.0.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    engine.Step(5);
    EXPECT_EQ(n->localPosition().x, 50);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    // Callbacks in the order of their times: 0.45, b at 0.55, c at 0.6, a at 0.8.
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.45", "b", "c", "a", "end", "seq"}));
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, SequenceSteppedByItsDurationEndsComplete) {
    Node* n = MakeNode();
    Sequence s = Sequence::Create(engine);
    s.Append(Tween::Scale(n, 1.2f, 0.1f))
        .Append(Tween::Scale(n, 1.0f, 0.1f))
        .AppendCallback(Note("end"));
    s.OnComplete(Note("complete"));
    engine.RunFor(0.2f);  // twelve float steps that sum to 0.2 give or take a rounding
    // Compared exactly. If the summed steps fall a hair short of 0.2, the sequence still has to
    // write its end value and run its last callbacks in this run.
    EXPECT_EQ(n->localScale(), Vec3::One());
    EXPECT_EQ(events, (std::vector<std::string>{"end", "complete"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, SequenceChildrenReadTheirStartWhenTheirTurnComes) {
    float v = 0;
    Sequence s = Sequence::Create(engine);
    s.Append(Linear(v, 2, 1)).AppendCallback([&] { v = 10; }).Append(Linear(v, 0, 1));
    // Had the start been read when the child was appended, it would run from 0 to 0 and leave v at
    // 0.
    engine.Step(1.5f);
    EXPECT_FLOAT_EQ(v, 5);  // halfway from the 10 the callback left
}

TEST_F(TweenFixture, SequenceLoopsReplayChildrenAndCallbacks) {
    float v = 0;
    Sequence s = Sequence::Create(engine);
    s.Append(Linear(v, 1, 0.5f).OnComplete(Note("child"))).AppendCallback(Note("cb"));
    s.SetLoops(3).OnStepComplete(Note("loop")).OnComplete(Note("done"));
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // The time is now 0.75, a quarter second into the second cycle. A child that read its start
    // again would run from 1 to 1, so 0.5 shows that the first start is kept.
    engine.Step(0.5f);  // into the second cycle: restarted from 0
    EXPECT_FLOAT_EQ(v, 0.5f);
    engine.Step(10);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"child", "cb", "loop", "child", "cb", "loop",
                                                "child", "cb", "loop", "done"}));

    float w = 0;
    Sequence y = Sequence::Create(engine);
    y.Append(Linear(w, 4, 1)).SetLoops(2, LoopType::Yoyo);
    engine.Step(1.5f);
    EXPECT_FLOAT_EQ(w, 2);  // halfway back
    engine.Step(1);
    EXPECT_EQ(w, 0);
}

TEST_F(TweenFixture, PrependAndDelayShiftTheTimeline) {
    float v = 0;
    Sequence s = Sequence::Create(engine);
    s.Append(Linear(v, 1, 1)).PrependInterval(0.5f).Prepend(Linear(v, -1, 0.5f)).SetDelay(0.25f);
    // Prepending moves what is already there: the interval pushes the first tween to 0.5, and the
    // next prepend pushes it to 1.0. With the delay, v falls to -1 from 0.25 to 0.75, rests until
    // 1.25 and rises to 1 by 2.25.
    EXPECT_FLOAT_EQ(s.Duration(), 2.25f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(v, -0.5f);
    engine.Step(0.75f);  // in the interval
    EXPECT_EQ(v, -1);
    // Now at 1.75, halfway through the rise from -1 to 1, hence 0.
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0);
}

TEST_F(TweenFixture, SequenceLosingAChildTargetEndsSilently) {
    Node* n = MakeNode();
    Sequence s = Sequence::Create(engine);
    s.Append(Tween::Scale(n, 2.0f, 0.5f))
        .AppendCallback([&] { Node::Destroy(n); })
        .AppendCallback(Note("after destroy"))
        .Append(Tween::Scale(n, 1.0f, 0.5f));
    s.OnComplete(Note("complete")).OnKill(Note("kill"));
    // The whole sequence fits into this step, so the loss has to be noticed between two entries on
    // the same spot of the timeline: the callback right after the destruction no longer runs.
    engine.Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, SequenceRefusesTweensItCannotOwn) {
    float v = 0;
    Tween playing = Linear(v, 1, 1);
    engine.Step(0.1f);
    Sequence s = Sequence::Create(engine);
    s.Append(playing);
    Tween fresh = Linear(v, 1, 1);
    s.Append(fresh);
    Sequence other = Sequence::Create(engine);
    other.Append(fresh);  // already in s
    s.Append(s);
    EXPECT_EQ(Log::Count("already playing"), 1);
    EXPECT_EQ(Log::Count("already in a sequence"), 1);
    EXPECT_EQ(Log::Count("cannot contain itself"), 1);
    // Only the fresh tween was accepted, so the length is its one second; the refused ones added
    // nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    fresh.Kill();  // refused: the sequence owns it
    EXPECT_EQ(Log::Count("kill the sequence"), 1);
    EXPECT_EQ(Active(), 3);  // playing, s and other; fresh counts through s
}

TEST_F(TweenFixture, NestedSequencePlaysInsideItsParent) {
    float v = 0, w = 0;
    Sequence inner = Sequence::Create(engine);
    inner.Append(Linear(v, 1, 0.5f)).AppendCallback(Note("inner"));
    inner.SetLoops(2);
    Sequence outer = Sequence::Create(engine);
    outer.Append(inner).InsertCallback(0.75f, Note("outer")).Append(Linear(w, 1, 0.5f));
    // The inner sequence counts with both cycles, 2 * 0.5 = 1, and the tween of w follows it for
    // another 0.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    engine.Step(0.75f);
    EXPECT_FLOAT_EQ(v, 0.5f);  // second cycle of the inner sequence
    engine.Step(5);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(w, 1);
    // The inner callback falls due at 0.5 and 1.0, and the outer one at 0.75 lands between them.
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer", "inner"}));
}

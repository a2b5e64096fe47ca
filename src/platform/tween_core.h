#pragma once
// The tween machinery behind the Tween and Sequence handles. Game code never
// touches these types; they are here so the manager, the handles and the
// sequences (sequence_core.h) can share them.
//
// Time model of one tween: first `delay` seconds of waiting, then `loops`
// cycles of `Duration()` seconds each (loops < 0: endless). A step's time is
// spent in order and leftover time carries over, so one big step passes
// through every cycle and fires every callback in order, landing exactly on
// the final state.

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ease.h"
#include "platform/math_types.h"
#include "platform/node.h"

namespace vl {

enum class LoopType {
    Restart,  // every cycle runs from the start to the end again
    Yoyo,     // cycles alternate forwards and backwards
};

namespace detail {

// Node ids in ascending order (NodeId's operator<), searched by halving: what
// a kill by target or by tree looks for, without a hash set built per kill.
struct IdRange {
    const NodeId* first = nullptr;
    const NodeId* last = nullptr;
    bool Has(NodeId id) const { return id && std::binary_search(first, last, id); }
};

class TweenCore {
  public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // --- settings (the handles check when they may still change) ---
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Easing::kDefault;
    bool realTime = false;
    bool paused = false;
    // Only changes how something looks: the fast clock does not stop at its
    // moments (see TweenManager::NextDueIn), though it keeps the engine busy.
    bool cosmetic = false;
    NodeId target;
    // The node this tween belongs to without animating it (none: null): it
    // dies with that node and is killed with it, like its target.
    NodeId ownerNode;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // Who made it, for the log when a callback throws (a timed call's
    // caller); null: "tween".
    const char* name = nullptr;

    // Sets one of the callbacks above. A callback that replaces itself while
    // it runs is kept alive until it returns.
    void SetCallback(std::function<void()>& slot, std::function<void()> f);

    // Length of one cycle.
    virtual double Duration() const = 0;
    // Delay plus every cycle; infinite when endless.
    double FullDuration() const;

    // --- state ---
    // Start values captured (once, when the delay first ran out).
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    // Killed, or part of a sequence that is.
    bool Dead() const { return Root()->killed_; }
    bool nested() const { return owner_ != nullptr; }
    TweenCore* owner() const { return owner_; }
    const TweenCore* Root() const;
    TweenCore* Root();
    // Time spent so far (delay included), in this tween's own clock.
    double Position() const;
    int completedLoops() const { return loopsDone_; }
    // Time in this tween's own clock from where it is to the next moment
    // something fires: its start after the delay, the end of a cycle, or
    // inside a sequence a child's start or end or a callback. Moments due
    // now (they fire at the next step whatever its length) do not count.
    // Infinite when nothing is left to fire.
    double NextMomentIn() const;

    // --- driving (roots only) ---
    // Advances by `dt` seconds, firing callbacks; a completion asked for from
    // inside one of its own callbacks is carried out when the step ends.
    void Step(double dt);
    // Jumps to the end firing what lies on the way (an endless tween ends
    // its current cycle), then OnComplete and OnKill.
    void Complete();
    // Ends the tween; OnKill runs unless it is lost.
    void Kill();
    // The target (or a target inside a sequence) is gone: end without any callback.
    void Lose();

    // Every target and owner of this tween (and of its nested tweens) still exists.
    virtual bool TargetsAlive() const;
    // This tween or one nested in it animates, or belongs to, a node of `ids`.
    virtual bool TargetsAny(const IdRange& ids) const;

    // --- used by sequences on their children ---
    void Advance(double dt);
    // Moves to local position `pos` without callbacks (backward playback).
    void Seek(double pos);
    // Back to position 0 and not completed; renders the start when it had started.
    virtual void Rewind();
    // Start times inside this tween (offset by `at`) where something happens.
    virtual void CollectMoments(double at, std::vector<double>& out) const;
    void SetOwner(TweenCore* owner) { owner_ = owner; }
    // Runs `f` (one of the callbacks), logging (not propagating) anything
    // it throws. Skipped when the tween is dead or a target has gone meanwhile.
    void Fire(std::function<void()>& f, const char* what);
    // Runs OnKill (of nested tweens too) unless the tween was lost.
    virtual void NotifyKilled();

  protected:
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Times closer than this are the same moment. It absorbs the rounding of
    // float steps and float durations, so that a 0.5 s clip stepped by 0.15,
    // 0.25 and 0.1 ends, and a child ending with its sequence always ends.
    static constexpr double kSameMoment = 1e-6;
    // Enough cycles of a looping child to keep its moments exact; beyond this a
    // child's own loop ends simply fall inside the sequence's steps.
    static constexpr int kMaxMomentCycles = 1000;

    // Captures the start values; false when the target is gone (the tween is lost).
    virtual bool Startup() { return true; }
    // Shows cycle `cycle` at `pos` seconds into it, coming from `prev` (same
    // cycle); `events` is false when seeking, so nothing nested fires.
    virtual void Render(double prev, double pos, int cycle, bool events) = 0;
    // A new cycle begins (cycle >= 1).
    virtual void BeginCycle(int /*cycle*/) {}
    // The first moment of cycle `cycle` later than `pos` seconds into it,
    // as an offset from its start; infinite when there is none.
    virtual double NextMomentInCycle(double pos, int cycle) const;
    // The eased fraction of cycle `cycle` at `pos`, yoyo cycles mirrored.
    float Fraction(double pos, int cycle) const;
    bool Backward(int cycle) const { return loopType == LoopType::Yoyo && cycle % 2 == 1; }
    // The target is set and gone: the tween is lost, and true.
    bool LostTarget();
    // Runs a callback in place (no copy is made of it): SetCallback keeps a
    // running one alive when it is replaced from inside.
    void Invoke(std::function<void()>& f, const char* what);

    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool lost_ = false;
    bool running_ = false;
    bool completeAsked_ = false;
    double delayDone_ = 0;  // delay waited in the current play
    double cyclePos_ = 0;
    int loopsDone_ = 0;
    TweenCore* owner_ = nullptr;
    // The callbacks running now, innermost first, each with where
    // SetCallback puts it if it is replaced meanwhile (it is destroyed when
    // the outermost run of it returns).
    struct Firing {
        std::function<void()>* slot;
        std::function<void()>* retired;
        Firing* outer;
    };
    Firing* firing_ = nullptr;
};

// Straight lines between two values of the kinds a tween moves.
struct Lerps {
    static float Of(float a, float b, float t) { return a + (b - a) * t; }
    static Vec3 Of(Vec3 a, Vec3 b, float t) { return {Of(a.x, b.x, t), Of(a.y, b.y, t), Of(a.z, b.z, t)}; }
    static Color Of(Color a, Color b, float t) {
        return {Of(a.r, b.r, t), Of(a.g, b.g, t), Of(a.b, b.b, t), Of(a.a, b.a, t)};
    }
};

// A tween of one value through a getter and a setter. Without an explicit
// start value the start is read through the getter when the tween starts
// (after its delay).
template <class T>
class ValueTweener : public TweenCore {
  public:
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T from, bool hasFrom, T to,
                 double duration)
        : get_(std::move(get)),
          set_(std::move(set)),
          from_(from),
          to_(to),
          hasFrom_(hasFrom),
          duration_(duration < 0 ? 0 : duration) {}

    double Duration() const override { return duration_; }

  protected:
    bool Startup() override {
        if (LostTarget()) return false;
        if (!hasFrom_ && get_) from_ = get_();
        return true;
    }
    void Render(double, double pos, int cycle, bool) override {
        if (LostTarget()) return;
        if (set_) set_(Lerps::Of(from_, to_, Fraction(pos, cycle)));
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_, to_;
    bool hasFrom_;
    double duration_;
};

// A tween of one value of a node (Obj = Node, found by the id each time) or
// of a component on it (valid while that node lives), read and written
// through plain functions: the tween is one block, with no getter or setter
// of its own on the heap. It reads its start when it starts, like the above.
template <class T, class Obj>
class MemberTweener : public TweenCore {
  public:
    using Get = T (*)(Obj&);
    using Set = void (*)(Obj&, T);
    MemberTweener(NodeId node, Obj* obj, Get get, Set set, T to, double duration)
        : node_(node), obj_(obj), get_(get), set_(set), to_(to), duration_(duration < 0 ? 0 : duration) {}

    double Duration() const override { return duration_; }

  protected:
    bool Startup() override {
        if (LostTarget()) return false;
        Obj* o = Live();
        from_ = o ? get_(*o) : T{};
        return true;
    }
    void Render(double, double pos, int cycle, bool) override {
        if (LostTarget()) return;
        if (Obj* o = Live()) set_(*o, Lerps::Of(from_, to_, Fraction(pos, cycle)));
    }

  private:
    Obj* Live() const {
        Node* n = Node::FromId(node_);
        if constexpr (std::is_same_v<Obj, Node>)
            return n;
        else
            return n ? obj_ : nullptr;
    }

    NodeId node_;
    Obj* obj_;
    Get get_;
    Set set_;
    T from_{}, to_;
    double duration_;
};

// A timed call: a tween of nothing that only keeps time for its callbacks.
class TimerCore : public TweenCore {
  public:
    explicit TimerCore(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double Duration() const override { return duration_; }

  protected:
    bool Startup() override { return !LostTarget(); }
    void Render(double, double, int, bool) override { LostTarget(); }

  private:
    double duration_;
};

// A zero-length step of a sequence that runs a callback when it is passed.
class CallbackCore : public TweenCore {
  public:
    double Duration() const override { return 0; }

  protected:
    void Render(double, double, int, bool) override {}
};

}  // namespace detail
}  // namespace vl

#pragma once
// The engine: the scene root, the clocks, tweens, input and the frame step.
//
// One frame step runs, in order:
//   1. the clocks advance (real delta, and game delta = real delta x time scale)
//   2. queued input goes to the event system
//   3. the main-thread dispatcher is drained
//   4. pending OnStart notifications
//   5. OnUpdate of every active component (pre-order)
//   6. tweens and timed calls (game-time ones by the game delta, real-time ones
//      by the real delta)
//   7. deferred work: destroyed nodes are released, layouts are applied, and
//      the event system notes where the tap targets now stand (settling)
//   8. drawing, when a renderer is attached
// The engine is a plain value: it owns its scene and everything that keeps
// track of it (node ids, layouts, pools, tweens), and nothing of it is
// process-wide, so any number of engines may live side by side (each test
// holds its own) and one goes with everything it had when it goes out of
// scope. A node finds its engine through Node::engine().
//
// Tests, the bot and the headless game advance the clock with Step/RunFor in
// fixed steps and never sleep, or jump from one due tween or timed call to
// the next with AdvanceToNextEvent/RunForByEvents, so that a long wait costs
// what happens in it rather than its length in frames.

#include <memory>
#include <vector>

#include "platform/game_time.h"
#include "platform/layout.h"
#include "platform/main_thread_dispatcher.h"
#include "platform/math_types.h"
#include "platform/node.h"
#include "platform/node_registry.h"
#include "platform/pool_manager.h"

namespace vl {

class TweenManager;
class EventSystem;

// What a backend draws with. The engine calls Render once per frame step.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const Node& sceneRoot) = 0;
};

struct InputEvent {
    enum class Kind { Down, Move, Up, Wheel };
    Kind kind = Kind::Down;
    Vec2 pos;          // canvas units, origin at the canvas centre, y up
    float wheel = 0;   // canvas units to scroll, Wheel only
    // When it happened, in seconds on the event system's settling clock
    // (the backend's event time); below 0: when it is handled.
    double time = -1;
};

class Engine {
public:
    // The canvas the whole game is laid out for.
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Node* root() const { return root_.get(); }
    NodeRegistry& nodes() { return nodes_; }
    PoolManager& pools() { return pools_; }
    Layout& layout() { return layout_; }
    GameTime& time() { return time_; }
    TweenManager& tweens() { return *tweens_; }
    EventSystem& events() { return *events_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }

    void Step(float realDelta);
    // Steps the clock by `step` until `seconds` of real time have passed.
    void RunFor(float seconds, float step = 1.0f / 60);

    // One step straight to the next moment a tween or timed call fires
    // something, but at most `limit` seconds of real time (and `limit` when
    // nothing is due). Queued input, work and starts run in it as in any
    // step. Returns the real seconds stepped.
    double AdvanceToNextEvent(double limit);
    // Jumps as above until `seconds` of real time have passed, landing
    // exactly on `seconds`.
    void RunForByEvents(double seconds);
    // Jumps until the engine is Idle(), at most `limit` seconds (a looping
    // animation is never idle). Returns the real seconds stepped.
    double RunUntilIdle(double limit);

    // Nothing would change if no input came: no tween or timed call running,
    // no queued work, no pending OnStart. The window stops redrawing then.
    bool Idle() const;

    // For benchmarks: while on, every Step adds the wall time it took to
    // stepSeconds() (the steady clock: pin the process to one core).
    void SetStepTiming(bool on) { timeSteps_ = on; }
    double stepSeconds() const { return stepSeconds_; }

    void PushInput(const InputEvent& e) { input_.push_back(e); }
    void SetRenderer(Renderer* r) { renderer_ = r; }

    // App lifecycle, sent to every component of the scene (active or not).
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Places list layouts and scroll views now instead of at the end of the
    // frame step (the event system does before it hit-tests).
    void ApplyLayouts();

    // Used by Node.
    void QueueStart(Component* c);
    void Bury(std::unique_ptr<Node> n);

private:
    void StepOnce(float realDelta);
    void RunStarts();
    void RunUpdates();

    // Declared before the scene, so they outlive every node of it.
    NodeRegistry nodes_;
    Layout layout_;
    PoolManager pools_;
    std::unique_ptr<Node> root_;
    GameTime time_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<EventSystem> events_;
    MainThreadDispatcher dispatcher_;
    std::vector<InputEvent> input_;
    struct PendingStart {
        NodeId node;
        Component* comp;
    };
    std::vector<PendingStart> starts_;
    // Started components with an OnUpdate (see Component::HasUpdate).
    std::vector<PendingStart> updaters_;
    std::vector<PendingStart> updateScratch_;  // RunUpdates' list, kept for its memory
    std::vector<std::unique_ptr<Node>> graveyard_;
    Renderer* renderer_ = nullptr;
    bool timeSteps_ = false;
    double stepSeconds_ = 0;
};

}  // namespace vl

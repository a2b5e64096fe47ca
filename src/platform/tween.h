#pragma once
// Tweens: a value moved from where it is to where it should be over a
// duration, along an easing curve (OutQuad unless told otherwise), on game
// time (following the global time scale) unless told to ignore it.
//
//   Tween::Scale(node, 1.2f, 0.1f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tween::To(engine, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetIgnoreTimeScale(true);
//
// A node tween plays in its node's engine; a tween of a plain value is given
// its engine. It starts playing by itself at the next update of that engine's
// tween manager; settings are chained on the handle right after creation. Its
// start value is read when it actually starts, after its delay. Node tweens
// target their node: they look it up by id every step, and when the node has
// been destroyed the tween ends silently, with no callback at all. A callback
// that throws is logged and the game goes on.
//
// The handle is weak: it may be kept after the tween has finished or been
// killed, and every call on it is then a no-op (IsActive() says which).

#include <functional>
#include <memory>

#include "platform/ease.h"
#include "platform/math_types.h"
#include "platform/node.h"
#include "platform/tween_core.h"

namespace vl {

class Engine;
class Graphic;

class Tween {
  public:
    Tween() = default;  // a handle to nothing

    // --- plain values through a getter and a setter ---
    static Tween To(Engine& engine, std::function<float()> get, std::function<void(float)> set,
                    float to, float duration);
    static Tween To(Engine& engine, std::function<Vec3()> get, std::function<void(Vec3)> set,
                    Vec3 to, float duration);
    static Tween To(Engine& engine, std::function<Color()> get, std::function<void(Color)> set,
                    Color to, float duration);
    // From a fixed start instead of the value found when the tween starts.
    static Tween FromTo(Engine& engine, std::function<void(float)> set, float from, float to,
                        float duration);
    static Tween FromTo(Engine& engine, std::function<void(Vec3)> set, Vec3 from, Vec3 to,
                        float duration);
    // A tween of nothing: it only keeps time, for a timed call (OnComplete)
    // that needs no value to move and no getter or setter to call each step.
    // `name` (kept, not copied) stands for the caller in the log when a
    // callback throws.
    static Tween Timer(Engine& engine, float duration, const char* name = nullptr);

    // --- nodes in a scene (the node becomes the target; an error is logged
    // and nothing plays for a node that is in no engine's scene) ---
    static Tween Move(Node* node, Vec3 worldPos, float duration);
    static Tween LocalMove(Node* node, Vec3 localPos, float duration);
    static Tween LocalMoveX(Node* node, float x, float duration);
    static Tween LocalMoveY(Node* node, float y, float duration);
    static Tween Scale(Node* node, Vec3 scale, float duration);
    static Tween Scale(Node* node, float uniform, float duration);
    // --- images and labels (their node becomes the target) ---
    static Tween ColorTo(Graphic* graphic, Color color, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);

    // Kills the tweens of a node (see TweenManager::KillTarget).
    static void KillTweensOf(const Node* node, bool complete = false);
    // Kills the tweens of a node and of every node below it, targets and
    // owners alike: the way to end everything that belongs to one part of
    // the scene (see TweenManager::KillTree).
    static void KillTreeOf(const Node* root, bool complete = false);

    // --- settings, chained; ignored on a dead handle ---
    Tween& SetEase(Ease ease);
    // Delay and loops fix the layout of time: they are refused (with an
    // error in the log) once the tween has started or sits in a sequence.
    Tween& SetDelay(float seconds);
    // `loops` cycles (-1: endless; 0 counts as 1), each restarting or
    // alternating direction.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time (true) or game time (false, the default). Inside a sequence
    // only the sequence's own setting counts.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // A tween that only changes how things look (a breath, a flash) and whose
    // callbacks change nothing else: jumping to the next moment
    // (Engine::AdvanceToNextEvent) does not stop at its moments, so adding
    // one leaves a headless run on the fast clock stepping exactly as it did.
    // It still keeps the engine from Idle(), so a window goes on drawing it.
    Tween& SetCosmetic(bool cosmetic = true);
    // The node this tween animates or belongs to: it dies with the node and
    // is found by TweenManager::KillTarget / KillTree.
    Tween& SetTarget(const Node* node);
    Tween& SetTarget(NodeId node);
    // The node this tween belongs to besides what it animates: it dies with
    // that node too (silently, no callback) and is killed with it by
    // KillTweensOf / KillTreeOf. A run's slide of a view is owned by the run,
    // so ending the run ends the slide, while the view's own tweens (a press
    // effect) are left alone. Null: no owner.
    Tween& SetOwner(const Node* node);
    Tween& OnStart(std::function<void()> f);         // when the delay has run out
    Tween& OnUpdate(std::function<void()> f);        // after every step that moves it
    Tween& OnStepComplete(std::function<void()> f);  // at the end of every cycle
    Tween& OnComplete(std::function<void()> f);      // at the end of the last cycle
    Tween& OnKill(std::function<void()> f);          // when it ends, completed or killed

    // Ends the tween now; with `complete` it first jumps to its end, firing
    // what lies on the way and OnComplete (an endless one ends its current
    // cycle). A tween inside a sequence is killed through the sequence.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Still to finish: not completed, killed or lost.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;  // active and not paused
    // Length of one cycle, or of everything (delay and all cycles; infinite when endless).
    float Duration(bool includeLoops = true) const;
    // Time spent so far in the tween's own clock, delay included.
    float Elapsed() const;
    NodeId target() const;

    // For sequences and the helpers: the tween behind the handle, or null.
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }
    // Registers a new tween with the engine and hands out its handle.
    static Tween Start(Engine& engine, std::shared_ptr<detail::TweenCore> core);

  protected:
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    // The core when timing settings may still change; logs why not otherwise.
    std::shared_ptr<detail::TweenCore> Editable(const char* what) const;

    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace vl

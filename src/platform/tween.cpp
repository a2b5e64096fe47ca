/*
 * Builds tweens and hands out weak handles to them. The creating calls check their node or graphic
 * where they take one, wrap what they animate in a core and pass it to Start, which gives the core
 * to the engine's tween manager and returns a handle. The setters and controls lock that handle
 * first and do nothing when the core is gone. Delay and loops go through Editable, which refuses
 * them once time has begun to run, while the other settings have no such check.
 */
#include "platform/tween.h"

#include <limits>
#include <string>

#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/log.h"
#include "platform/tween_manager.h"
#include "platform/tween_pool.h"

namespace vl {

namespace {

// To passes hasFrom as false with a placeholder for from; FromTo passes true with the fixed start
// and an empty getter.
template <class T>
std::shared_ptr<detail::TweenCore> MakeTweener(std::function<T()> get, std::function<void(T)> set,
                                               T from, bool hasFrom, T to, float duration) {
    return detail::MakeCore<detail::ValueTweener<T>>(std::move(get), std::move(set), from, hasFrom,
                                                     to, duration);
}

// A node's value through its id, so a tween never touches a node that is gone.
template <class T>
Tween NodeTween(const char* what, Node* node, T (*get)(Node&), void (*set)(Node&, T), T to,
                float duration) {
    // An unattached node has no engine to play in, so the caller gets an empty handle, on which
    // chained settings do nothing.
    if (!node || !node->engine()) {
        Log::Error(std::string("Tween::") + what + (node ? ": the node is in no scene" : ": no node"));
        return {};
    }
    NodeId id = node->id();
    auto core = detail::MakeCore<detail::MemberTweener<T, Node>>(id, nullptr, get, set, to, duration);
    // The target lets TargetsAlive end the tween with its node and lets KillTweensOf find it.
    core->target = id;
    return Tween::Start(*node->engine(), std::move(core));
}

// A graphic's value, valid while its node lives (components go with their node).
template <class T>
Tween GraphicTween(const char* what, Graphic* g, T (*get)(Graphic&), void (*set)(Graphic&, T),
                   T to, float duration) {
    if (!g || !g->node() || !g->node()->engine()) {
        Log::Error(std::string("Tween::") + what + ": no graphic on a node in a scene");
        return {};
    }
    // The raw graphic pointer goes in together with its node's id, since the id is what can be
    // checked after the node has been destroyed.
    NodeId id = g->node()->id();
    auto core = detail::MakeCore<detail::MemberTweener<T, Graphic>>(id, g, get, set, to, duration);
    core->target = id;
    return Tween::Start(*g->node()->engine(), std::move(core));
}

}  // namespace

Tween Tween::Start(Engine& engine, std::shared_ptr<detail::TweenCore> core) {
    // Taken before the move below, which leaves core empty. The manager receives the shared
    // pointer, so the handle alone keeps no tween alive.
    std::weak_ptr<detail::TweenCore> weak = core;
    engine.tweens().Add(std::move(core));
    return Tween(weak);
}

Tween Tween::To(Engine& engine, std::function<float()> get, std::function<void(float)> set,
                float to, float duration) {
    return Start(engine, MakeTweener<float>(std::move(get), std::move(set), 0, false, to, duration));
}
Tween Tween::To(Engine& engine, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                float duration) {
    return Start(engine, MakeTweener<Vec3>(std::move(get), std::move(set), {}, false, to, duration));
}
Tween Tween::To(Engine& engine, std::function<Color()> get, std::function<void(Color)> set,
                Color to, float duration) {
    return Start(engine, MakeTweener<Color>(std::move(get), std::move(set), {}, false, to, duration));
}
Tween Tween::FromTo(Engine& engine, std::function<void(float)> set, float from, float to,
                    float duration) {
    return Start(engine, MakeTweener<float>({}, std::move(set), from, true, to, duration));
}
Tween Tween::FromTo(Engine& engine, std::function<void(Vec3)> set, Vec3 from, Vec3 to,
                    float duration) {
    return Start(engine, MakeTweener<Vec3>({}, std::move(set), from, true, to, duration));
}

Tween Tween::Timer(Engine& engine, float duration, const char* name) {
    auto core = detail::MakeCore<detail::TimerCore>(duration);
    // Only the pointer is stored and Invoke reads it when a callback throws, so the text must
    // outlive the tween; a string literal does.
    core->name = name;
    return Start(engine, std::move(core));
}

Tween Tween::Move(Node* node, Vec3 worldPos, float duration) {
    return NodeTween<Vec3>(
        "Move", node, [](Node& n) { return n.position(); },
        [](Node& n, Vec3 v) { n.SetPosition(v); }, worldPos, duration);
}
Tween Tween::LocalMove(Node* node, Vec3 localPos, float duration) {
    return NodeTween<Vec3>(
        "LocalMove", node, [](Node& n) { return n.localPosition(); },
        [](Node& n, Vec3 v) { n.SetLocalPosition(v); }, localPos, duration);
}
Tween Tween::LocalMoveX(Node* node, float x, float duration) {
    return NodeTween<float>(
        "LocalMoveX", node, [](Node& n) { return n.localPosition().x; },
        [](Node& n, float v) {
            // Reads the whole position again at each step and replaces x alone, so a LocalMoveY on
            // the same node can run alongside: from (3, 5, 0), x = 4 gives (4, 5, 0).
            Vec3 p = n.localPosition();
            p.x = v;
            n.SetLocalPosition(p);
        },
        x, duration);
}
Tween Tween::LocalMoveY(Node* node, float y, float duration) {
    return NodeTween<float>(
        "LocalMoveY", node, [](Node& n) { return n.localPosition().y; },
        [](Node& n, float v) {
            Vec3 p = n.localPosition();
            p.y = v;
            n.SetLocalPosition(p);
        },
        y, duration);
}
Tween Tween::Scale(Node* node, Vec3 scale, float duration) {
    return NodeTween<Vec3>(
        "Scale", node, [](Node& n) { return n.localScale(); },
        [](Node& n, Vec3 v) { n.SetLocalScale(v); }, scale, duration);
}
Tween Tween::Scale(Node* node, float uniform, float duration) {
    return Scale(node, Vec3{uniform, uniform, uniform}, duration);
}
Tween Tween::ColorTo(Graphic* graphic, Color color, float duration) {
    return GraphicTween<Color>(
        "ColorTo", graphic, [](Graphic& g) { return g.color(); },
        [](Graphic& g, Color c) { g.SetColor(c); }, color, duration);
}
Tween Tween::Fade(Graphic* graphic, float alpha, float duration) {
    return GraphicTween<float>(
        "Fade", graphic, [](Graphic& g) { return g.alpha(); },
        [](Graphic& g, float a) { g.SetAlpha(a); }, alpha, duration);
}

void Tween::KillTweensOf(const Node* node, bool complete) {
    if (node && node->engine()) node->engine()->tweens().KillTarget(node->id(), complete);
}

void Tween::KillTreeOf(const Node* root, bool complete) {
    if (root && root->engine()) root->engine()->tweens().KillTree(root, complete);
}

// ------------------------------------------------------------------ settings

std::shared_ptr<detail::TweenCore> Tween::Editable(const char* what) const {
    auto c = core_.lock();
    if (!c || c->killed()) return nullptr;
    // started() alone would miss a delay that is partly over: with a delay of 1 s, after 0.2 s the
    // tween has not started but Position() is 0.2.
    if (c->nested() || c->started() || c->Position() > 0) {
        Log::Error(std::string("Tween::") + what +
                   ": too late, the tween is already playing or in a sequence");
        return nullptr;
    }
    return c;
}

Tween& Tween::SetEase(Ease ease) {
    // Allowed during play because Fraction reads the ease at each call; the value then follows the
    // new curve from its current time on.
    if (auto c = core()) c->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays both fail the comparison and become 0.
    if (auto c = Editable("SetDelay")) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Editable("SetLoops")) {
        // 0 becomes 1, a negative count such as -3 becomes -1 for endless, and 3 stays 3.
        c->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto c = core()) c->realTime = ignore;
    return *this;
}
Tween& Tween::SetCosmetic(bool cosmetic) {
    if (auto c = core()) c->cosmetic = cosmetic;
    return *this;
}
Tween& Tween::SetTarget(const Node* node) {
    // A null node clears the target, and the tween then no longer depends on any node but its
    // owner.
    return SetTarget(node ? node->id() : NodeId{});
}
Tween& Tween::SetTarget(NodeId node) {
    if (auto c = core()) c->target = node;
    return *this;
}
Tween& Tween::SetOwner(const Node* node) {
    if (auto c = core()) c->ownerNode = node ? node->id() : NodeId{};
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    // SetCallback, not a plain assignment, because a callback may replace itself while it runs.
    if (auto c = core()) c->SetCallback(c->onStart, std::move(f));
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    if (auto c = core()) c->SetCallback(c->onUpdate, std::move(f));
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    if (auto c = core()) c->SetCallback(c->onStepComplete, std::move(f));
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (auto c = core()) c->SetCallback(c->onComplete, std::move(f));
    return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
    if (auto c = core()) c->SetCallback(c->onKill, std::move(f));
    return *this;
}

// ------------------------------------------------------------------ control

void Tween::Kill(bool complete) {
    auto c = core();
    if (!c || c->killed()) return;
    // TweenCore::Kill acts on the outermost tween, so without this check killing one part would
    // end the whole sequence.
    if (c->nested()) {
        Log::Error("Tween::Kill: this tween plays inside a sequence; kill the sequence");
        return;
    }
    if (complete)
        c->Complete();
    else
        c->Kill();
}

void Tween::Pause() {
    if (auto c = core()) c->paused = true;
}
void Tween::Play() {
    if (auto c = core()) c->paused = false;
}

bool Tween::IsActive() const {
    auto c = core();
    // A completed tween inside a sequence is not killed, so completed() has to be asked as well.
    return c && !c->Dead() && !c->completed();
}
bool Tween::IsPlaying() const {
    auto c = core();
    // IsActive() is false for a null core, so c is dereferenced only when set. The outermost
    // tween's pause flag is the one that counts.
    return IsActive() && !c->Root()->paused;
}
float Tween::Duration(bool includeLoops) const {
    auto c = core();
    if (!c) return 0;
    return static_cast<float>(includeLoops ? c->FullDuration() : c->Duration());
}
float Tween::Elapsed() const {
    auto c = core();
    return c ? static_cast<float>(c->Position()) : 0;
}
NodeId Tween::target() const {
    auto c = core();
    return c ? c->target : NodeId{};
}

}  // namespace vl

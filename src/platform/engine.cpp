#include "platform/engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/event_system.h"
#include "platform/layout.h"
#include "platform/tree_order.h"
#include "platform/tween_manager.h"

namespace vl {

Engine::Engine()
    : pools_(*this),
      root_(std::make_unique<Node>("SceneRoot")),
      tweens_(std::make_unique<TweenManager>()),
      events_(std::make_unique<EventSystem>(*this)) {
    root_->isSceneRoot_ = true;
    root_->SetSize({kCanvasWidth, kCanvasHeight});
    root_->Join(this);
}

Engine::~Engine() {
    // The scene goes first, while the tweens and the rest are still here for
    // nodes that component destructors destroy.
    root_.reset();
    graveyard_.clear();
    tweens_.reset();
}

void Engine::ApplyLayouts() { layout_.ApplyAll(*root_, nodes_.structureVersion()); }

void Engine::Step(float realDelta) {
    if (!timeSteps_) {
        StepOnce(realDelta);
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    StepOnce(realDelta);
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Engine::StepOnce(float realDelta) {
    time_.Advance(realDelta);

    std::vector<InputEvent> input;
    input.swap(input_);
    for (auto& e : input) events_->Handle(e);

    dispatcher_.Drain();
    RunStarts();
    RunUpdates();
    tweens_->Update(time_.deltaTime(), time_.unscaledDeltaTime());

    graveyard_.clear();
    ApplyLayouts();
    events_->TrackSettling();

    if (renderer_) renderer_->Render(*root_);
}

void Engine::RunFor(float seconds, float step) {
    // Whole steps, with the remainder as a last short step, so that a test
    // lands exactly on the time it asked for.
    double left = seconds;
    while (left > 1e-7) {
        float dt = static_cast<float>(std::min<double>(step, left));
        Step(dt);
        left -= dt;
    }
}

double Engine::AdvanceToNextEvent(double limit) {
    if (!(limit > 0)) return 0;
    double due = std::min(limit, tweens_->NextDueIn(time_.timeScale()));
    // Rounded up to the step's float, so the step reaches the moment rather
    // than stopping a hair short of it and needing another.
    float dt = static_cast<float>(due);
    if (dt < due) dt = std::nextafter(dt, std::numeric_limits<float>::infinity());
    Step(dt);
    return dt;
}

void Engine::RunForByEvents(double seconds) {
    double left = seconds;
    while (left > 1e-7) left -= AdvanceToNextEvent(left);
}

double Engine::RunUntilIdle(double limit) {
    double spent = 0;
    while (!Idle() && limit - spent > 1e-7) spent += AdvanceToNextEvent(limit - spent);
    return spent;
}

bool Engine::Idle() const {
    return input_.empty() && dispatcher_.Empty() && starts_.empty() && tweens_->ActiveCount() == 0;
}

void Engine::QueueStart(Component* c) { starts_.push_back({c->node()->id(), c}); }

void Engine::Bury(std::unique_ptr<Node> n) { graveyard_.push_back(std::move(n)); }

void Engine::RunStarts() {
    // Starts queued by the starts themselves run in the next frame step.
    std::vector<PendingStart> now;
    now.swap(starts_);
    for (auto& p : now) {
        Node* n = Node::FromId(p.node);
        if (!n) continue;
        auto& comps = n->components();
        bool attached = std::any_of(comps.begin(), comps.end(), [&](auto& c) { return c.get() == p.comp; });
        if (!attached) continue;
        p.comp->startQueued_ = false;
        if (p.comp->started_) continue;
        if (!n->activeInHierarchy()) continue;  // starts when it is next activated
        p.comp->started_ = true;
        if (p.comp->HasUpdate()) updaters_.push_back({p.node, p.comp});
        p.comp->OnStart();
    }
}

void Engine::RunUpdates() {
    // Only the started components that have an OnUpdate are listed; they are
    // called in the order a pre-order walk of the scene would meet them. The
    // list is taken before the first call, so a component started or
    // activated by another's update waits for the next step. Most steps have
    // one of them active, which needs no order at all.
    if (updaters_.empty()) return;
    std::erase_if(updaters_, [](const PendingStart& u) {
        Node* n = Node::FromId(u.node);
        if (!n) return true;
        auto& comps = n->components();
        return std::none_of(comps.begin(), comps.end(), [&](auto& c) { return c.get() == u.comp; });
    });
    // The list's memory is kept from step to step; an update that steps the
    // engine again finds it taken and makes its own.
    std::vector<PendingStart> todo;
    todo.swap(updateScratch_);
    todo.clear();
    for (const PendingStart& u : updaters_) {
        const Node* n = Node::FromId(u.node);
        if (n->activeInHierarchy() && n->IsChildOf(root_.get())) todo.push_back(u);
    }
    if (todo.size() > 1) {
        std::vector<std::pair<TreeOrder::Key, PendingStart>> keyed;
        for (const PendingStart& u : todo) {
            TreeOrder::Key key;
            if (TreeOrder::KeyOf(*root_, *u.comp, key)) keyed.emplace_back(std::move(key), u);
        }
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return TreeOrder::PreOrderLess(a.first, b.first); });
        todo.clear();
        for (auto& entry : keyed) todo.push_back(entry.second);
    }
    for (const PendingStart& u : todo) {
        Node* n = Node::FromId(u.node);
        if (!n || !n->activeInHierarchy()) continue;
        auto& comps = n->components();
        if (std::any_of(comps.begin(), comps.end(), [&](auto& p) { return p.get() == u.comp; }))
            u.comp->OnUpdate();
    }
    if (todo.capacity() > updateScratch_.capacity()) updateScratch_.swap(todo);
}

void Engine::SendApplicationPause(bool paused) {
    std::vector<std::pair<NodeId, Component*>> todo;
    root_->Visit([&](const Node& n) {
        for (auto& c : n.components()) todo.emplace_back(n.id(), c.get());
        return true;
    });
    for (auto& [id, c] : todo)
        if (Node::FromId(id)) c->OnApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
    std::vector<std::pair<NodeId, Component*>> todo;
    root_->Visit([&](const Node& n) {
        for (auto& c : n.components()) todo.emplace_back(n.id(), c.get());
        return true;
    });
    for (auto& [id, c] : todo)
        if (Node::FromId(id)) c->OnApplicationQuit();
}

}  // namespace vl

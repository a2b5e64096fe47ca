/*
 * Turns pointer events and scripted taps into calls on the handlers of scene nodes. A press only
 * records its place; the tap runs at release, unless movement made it a drag, which scrolls the
 * view found at the press. Handle, TapNode and TapPath all end in TapAt, which resolves a point to
 * a node through HitTest and TargetAt. Nodes are remembered by id and looked up at each use, since
 * handlers may destroy them. Settling compares press times with a table that TrackSettling
 * refreshes after a frame.
 */
#include "platform/event_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/button.h"
#include "platform/draw_list_builder.h"
#include "platform/layout.h"
#include "platform/log.h"
#include "platform/scroll_view.h"
#include "platform/tap_handler.h"
#include "platform/toggle.h"

namespace vl {

namespace {

std::vector<TapHandler*> HandlersOf(const Node& n) {
    std::vector<TapHandler*> out;
    for (auto& c : n.components())
        if (auto* h = dynamic_cast<TapHandler*>(c.get())) out.push_back(h);
    return out;
}

bool HasHandler(const Node& n) {
    for (auto& c : n.components())
        if (dynamic_cast<const TapHandler*>(c.get())) return true;
    return false;
}

std::string Point(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace

Node* EventSystem::HitTest(Vec2 p) const {
    // The geometry the renderers draw with, so a tap lands on what is drawn
    // under it (a turned button where it is turned to).
    return Node::FromId(DrawListBuilder::TargetAt(*engine_.root(), p, DrawListBuilder::Options{}));
}

// Climbs from the hit node itself, so a label inside a button leads to the button. Whether a
// handler is interactable is not asked here; TapAt decides that.
Node* EventSystem::TargetAt(Vec2 p) const {
    Node* target = HitTest(p);
    while (target && !HasHandler(*target)) target = target->parent();
    return target;
}

// Works in two passes: the first sets the selected object and learns whether any handler can act,
// the second calls them. The observer is told even of a tap that hits nothing.
bool EventSystem::TapAt(Vec2 p) {
    if (tapObserver_) tapObserver_();
    engine_.ApplyLayouts();
    // Cleared first, so that after a miss Describe does not report the target of an earlier tap.
    lastTarget_ = {};
    Node* target = TargetAt(p);
    if (!target) return false;
    lastTarget_ = target->id();

    std::vector<TapHandler*> handlers = HandlersOf(*target);
    bool any = false;
    for (TapHandler* h : handlers) {
        if (!h->Interactable()) continue;
        any = true;
        // Buttons and toggles become the selected object before they act, so a
        // click listener can ask which one it was.
        if (dynamic_cast<Button*>(h) || dynamic_cast<Toggle*>(h)) selected_ = target->id();
    }
    // lastTarget_ stays set here, which is how Describe tells a target that cannot act from a hit
    // without a handler.
    if (!any) return false;
    // The first OnTap may destroy the node, so from here on it is reached only through its id.
    NodeId id = target->id();
    for (TapHandler* h : handlers) {
        // A handler may hide or destroy the node; the others then miss the tap.
        Node* n = Node::FromId(id);
        if (!n || !n->activeInHierarchy()) break;
        // The list is built again because an earlier handler may have removed h. The pointer is
        // only compared until it is found, and Interactable is called on it after that.
        auto now = HandlersOf(*n);
        if (std::find(now.begin(), now.end(), h) == now.end() || !h->Interactable()) continue;
        h->OnTap();
    }
    return true;
}

bool EventSystem::TapNode(Node* node) {
    if (!node || !node->activeInHierarchy()) return false;
    return TapAt(node->WorldRect().center);
}

bool EventSystem::TapPath(std::string_view path, std::string* why) {
    auto fail = [&](std::string reason) {
        // Logged before the reason is moved into `why`.
        Log::Error("tap " + std::string(path) + ": " + reason);
        if (why) *why = std::move(reason);
        return false;
    };
    Node* n = engine_.root()->Find(path);
    if (!n) {
        // Name the first step that is missing.
        const Node* cur = engine_.root();
        // `done` is the part of the path found so far. If "Canvas/A/B" lacks A, the first step
        // sets it to "Canvas" and the second fails with: no node "A" under "Canvas".
        std::string done;
        std::string_view rest = path;
        while (!rest.empty()) {
            size_t slash = rest.find('/');
            std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            // Leading, doubled and trailing slashes give empty parts, which are skipped.
            if (part.empty()) continue;
            const Node* next = cur->Find(part);
            if (!next)
                return fail("no node \"" + std::string(part) + "\" under " +
                            (done.empty() ? std::string("the scene root") : "\"" + done + "\""));
            done += (done.empty() ? "" : "/") + std::string(part);
            cur = next;
        }
        return fail("no such node");
    }
    if (!n->activeInHierarchy()) {
        // Climbs to the root and keeps the last inactive node met, so the outermost one is named:
        // the one to switch on first.
        const Node* off = n;
        for (const Node* a = n; a; a = a->parent())
            if (!a->activeSelf()) off = a;
        return fail(off == n ? "the node is inactive"
                             : "the node is hidden: \"" + off->Path() + "\" is inactive");
    }
    Vec2 at = n->WorldRect().center;
    if (TapAt(at)) {
        if (why) why->clear();
        return true;
    }
    // Describe reads the target that this TapAt recorded, so no other tap may come in between.
    return fail(Describe(at));
}

std::string EventSystem::Describe(Vec2 p) const {
    Node* hit = HitTest(p);
    if (!hit) return "nothing takes taps at " + Point(p);
    Node* target = lastTapTarget();
    if (!target)
        return "the tap at " + Point(p) + " landed on \"" + hit->Path() +
               "\", which has no handler";
    return "the tap at " + Point(p) + " went to \"" + target->Path() +
           "\", which is not interactable";
}

Node* EventSystem::selected() const {
    return Node::FromId(selected_);
}
void EventSystem::SetSelected(Node* node) {
    selected_ = node ? node->id() : NodeId{};
}
Node* EventSystem::lastTapTarget() const {
    return Node::FromId(lastTarget_);
}

// Old entries are dropped because their times may belong to another clock. Until the next
// TrackSettling no target counts as settled. An empty function turns settling off.
void EventSystem::EnableSettling(std::function<double()> clock) {
    clock_ = std::move(clock);
    standing_.clear();
    spotKnown_ = false;
}

namespace {

// An inactive node hides its whole subtree, so the walk stops there.
void CollectTargets(const Node& n, std::vector<const Node*>& out) {
    if (!n.activeSelf()) return;
    if (HasHandler(n)) out.push_back(&n);
    for (int i = 0; i < n.childCount(); ++i) CollectTargets(*n.child(i), out);
}

bool SamePlace(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) <= 0.5f && std::abs(a.y - b.y) <= 0.5f;
}

}  // namespace

void EventSystem::TrackSettling() {
    if (!clock_) return;
    const double now = clock_();
    std::vector<const Node*> targets;
    CollectTargets(*engine_.root(), targets);
    // Targets gone from the screen are forgotten, so they count as new
    // when they come back.
    std::unordered_map<NodeId, Standing> next;
    next.reserve(targets.size());
    for (const Node* n : targets) {
        const Vec2 at = n->WorldRect().center;
        auto it = standing_.find(n->id());
        // An unmoved target keeps its old entry, place included, so slow drift adds up: from x =
        // 100, steps to 100.2 and 100.4 pass, but 100.6 is more than 0.5 away and restarts the
        // time.
        next[n->id()] = it != standing_.end() && SamePlace(it->second.at, at) ? it->second : Standing{at, now};
    }
    standing_.swap(next);
    // Catches a change under the last press even when no target moved, such as a cover going away.
    if (spotKnown_) {
        Node* t = TargetAt(spot_);
        const NodeId id = t ? t->id() : NodeId{};
        if (id != spotTarget_) {
            spotTarget_ = id;
            spotChanged_ = now;
        }
    }
}

bool EventSystem::Settled(const Node* target, Vec2 at) const {
    return !clock_ || Settled(target, at, clock_());
}

// A target standing since 10.0 refuses a press at 10.2 and takes one at 10.4. A press dated before
// `since` gives a negative difference and is refused too.
bool EventSystem::Settled(const Node* target, Vec2 at, double now) const {
    if (!clock_ || !target) return true;
    auto it = standing_.find(target->id());
    // Not seen in a frame yet: it has only just appeared.
    if (it == standing_.end() || now - it->second.since < kSettleSeconds) return false;
    if (spotKnown_ && std::hypot(at.x - spot_.x, at.y - spot_.y) <= kSameSpot && now - spotChanged_ < kSettleSeconds)
        return false;
    return true;
}

// With no target the answer is true, so the tap still goes to TapAt and its observer.
bool EventSystem::PressSettled(Vec2 p, double when) const {
    engine_.ApplyLayouts();
    Node* target = TargetAt(p);
    if (!target || Settled(target, p, when)) return true;
    Log::Info("tap on \"" + target->Path() + "\" ignored: it has only just come under the finger");
    return false;
}

// The nearest view wins, so an inner scroll view hides the one around it.
ScrollView* EventSystem::ScrollViewAt(Vec2 p) const {
    for (Node* n = HitTest(p); n; n = n->parent())
        if (auto* sv = n->GetComponent<ScrollView>()) return sv;
    return nullptr;
}

void EventSystem::Handle(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Down: {
            pressed_ = true;
            dragging_ = false;
            pressPos_ = lastPos_ = e.pos;
            if (clock_) {
                // A negative event time means none was given, and the clock is read instead.
                pressTime_ = e.time >= 0 ? e.time : clock_();
                // Must run before spot_ is replaced below, as it judges this press against the
                // previous one.
                pressSettled_ = PressSettled(e.pos, pressTime_);
                // From now on watch this spot; a press elsewhere forgets
                // what happened at the last one.
                const bool same = spotKnown_ && std::hypot(e.pos.x - spot_.x, e.pos.y - spot_.y) <= kSameSpot;
                Node* t = TargetAt(e.pos);
                spotKnown_ = true;
                spot_ = e.pos;
                spotTarget_ = t ? t->id() : NodeId{};
                // A time far in the past, so the new spot blocks nothing until its target changes.
                if (!same) spotChanged_ = -1e9;
            }
            ScrollView* sv = ScrollViewAt(e.pos);
            // Chosen once at the press: the drag stays with this view even when the finger leaves
            // it.
            dragView_ = sv ? sv->node()->id() : NodeId{};
            break;
        }
        case InputEvent::Kind::Move: {
            if (!pressed_) break;  // hovering
            if (!dragging_) {
                Vec2 d = e.pos - pressPos_;
                // A move of (6, 8) is 10 units and still a tap; (9, 12) is 15 and a drag. lastPos_
                // is left at the press until then, so the first scroll covers the whole distance.
                if (std::hypot(d.x, d.y) <= kDragThreshold) break;
                dragging_ = true;
            }
            Node* vn = Node::FromId(dragView_);
            ScrollView* sv =
                vn && vn->activeInHierarchy() ? vn->GetComponent<ScrollView>() : nullptr;
            if (sv) {
                Vec2 d = e.pos - lastPos_;
                Vec3 s = vn->lossyScale();
                // Canvas distance becomes the view's own units: 20 units at scale 2 scroll by 10.
                // A zero scale counts as 1 to avoid dividing by zero.
                float sx = s.x == 0 ? 1 : s.x, sy = s.y == 0 ? 1 : s.y;
                // Finger up moves the content up (later rows); finger left moves it left.
                sv->ScrollBy(
                    {sv->horizontal() ? -d.x / sx : 0.0f, sv->vertical() ? d.y / sy : 0.0f});
            }
            lastPos_ = e.pos;
            break;
        }
        case InputEvent::Kind::Up: {
            if (!pressed_) break;
            // Read before the flags are cleared; they are cleared before TapAt so that a handler
            // sees no press in progress.
            bool wasDrag = dragging_;
            pressed_ = dragging_ = false;
            dragView_ = {};
            // Settling looks again at the release: the target may have
            // started to move under the finger.
            if (!wasDrag && (!clock_ || (pressSettled_ && PressSettled(pressPos_, pressTime_)))) TapAt(pressPos_);
            break;
        }
        case InputEvent::Kind::Wheel: {
            if (ScrollView* sv = ScrollViewAt(e.pos)) {
                // A view that scrolls both ways takes the wheel vertically.
                if (sv->vertical())
                    sv->ScrollBy({0, e.wheel});
                else if (sv->horizontal())
                    sv->ScrollBy({e.wheel, 0});
            }
            break;
        }
    }
}

}  // namespace vl

#pragma once
// Taps, drags and the wheel.
//
// A tap goes to the topmost node under the point (the last in draw order, which
// is pre-order) that is active and has a Graphic with raycastTarget, with the
// geometry it is drawn with (DrawListBuilder's hit targets): turned nodes are
// hit where they are drawn, and a point outside a scroll view's viewport does
// not reach the viewport's descendants.
// From that node the tap goes up to the nearest node carrying a TapHandler, and
// every handler on that node gets it; one that is not interactable swallows it.
// Nothing falls through: a dimming mask takes the taps of everything under it.
//
// A press that moves more than kDragThreshold canvas units is a drag, not a
// tap: it scrolls the scroll view under the press (the content follows the
// finger). A Wheel event adds its `wheel` to the offset of the scroll view
// under the point (positive shows later rows; on a view that scrolls only
// sideways, later columns).
//
// Settling (on for a player's finger, see EnableSettling): a tap from input
// events only acts on a target that has stood still where it is, on screen,
// for kSettleSeconds before the press, and that did not take the place of
// something else under the finger of the previous press in that time. The
// press counts at the time the backend says it happened, so a slow frame
// does not make a quick second tap look late. So a
// tap is lost while a screen or a choice slides in, and the second tap of a
// quick double tap does not land on whatever the first one brought in under
// the finger. Scripted taps (TapAt, TapNode, TapPath) are deliberate and
// never wait.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine.h"

namespace vl {

class ScrollView;

class EventSystem {
  public:
    static constexpr float kDragThreshold = 12;
    static constexpr double kSettleSeconds = 0.3;
    // Presses closer than this to the previous one count as the same spot.
    static constexpr float kSameSpot = 60;

    explicit EventSystem(Engine& engine) : engine_(engine) {}
    // Input from a backend (already in canvas units).
    void Handle(const InputEvent& e);
    // A tap at a canvas point: goes to the topmost active, interactable target.
    // Returns whether a handler acted on it (false when nothing was hit, when
    // the hit node has no handler above it, or when the handler is not
    // interactable). Layouts are applied first, so the tap sees this frame's
    // placement.
    bool TapAt(Vec2 canvasPoint);
    // A tap on the centre of this node, as if the player touched it there
    // (so whatever is drawn over it gets the tap instead). Used by scripts.
    bool TapNode(Node* node);
    // TapNode on the node at this path from the scene root
    // ("Canvas/UINormal/StartPanel/startGameBtn"). False, with the reason in
    // `why` (and in the log), when the node is missing or inactive or the tap
    // did not reach a handler.
    bool TapPath(std::string_view path, std::string* why = nullptr);
    // The node of the button last clicked (the "selected object"), or null.
    Node* selected() const;
    void SetSelected(Node* node);

    // Told of every tap before it goes anywhere (whatever it then reaches);
    // one observer, replaced by the next. A layer of passing notes that go
    // away at the next touch listens here without taking the touch.
    void SetTapObserver(std::function<void()> f) { tapObserver_ = std::move(f); }

    // The topmost raycast target under the point, or null.
    Node* HitTest(Vec2 canvasPoint) const;
    // The node whose handlers a tap at the point goes to, or null.
    Node* TargetAt(Vec2 canvasPoint) const;
    // The node whose handlers got the latest tap (interactable or not), or null.
    Node* lastTapTarget() const;
    // Whether the press in progress has become a drag.
    bool dragging() const { return pressed_ && dragging_; }

    // Turns settling on, with the clock it counts in (seconds; the wall
    // clock of a window or a page, which runs on while the loop sleeps).
    void EnableSettling(std::function<double()> clock);
    // Notes where the tap targets stand after a frame (Engine::Step calls it
    // once the frame's changes are made).
    void TrackSettling();
    // Whether a press on this target at `at` would act now, or at `when`
    // (a time on the settling clock).
    bool Settled(const Node* target, Vec2 at) const;
    bool Settled(const Node* target, Vec2 at, double when) const;

  private:
    ScrollView* ScrollViewAt(Vec2 p) const;
    std::string Describe(Vec2 p) const;
    bool PressSettled(Vec2 p, double when) const;

    Engine& engine_;
    NodeId selected_;
    NodeId lastTarget_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPos_;
    Vec2 lastPos_;
    NodeId dragView_;  // node of the scroll view being dragged

    // Settling: each tap target on screen, where it stands and since when.
    struct Standing {
        Vec2 at;
        double since = 0;
    };
    std::function<double()> clock_;
    std::unordered_map<NodeId, Standing> standing_;
    bool pressSettled_ = true;
    double pressTime_ = 0;
    bool spotKnown_ = false;  // a previous press to watch
    Vec2 spot_;               // where it was
    NodeId spotTarget_;       // what a tap there would reach now
    double spotChanged_ = -1e9;  // when that last changed
    std::function<void()> tapObserver_;
};

}  // namespace vl

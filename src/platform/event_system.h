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

#include <string>
#include <string_view>

#include "platform/draw_list.h"
#include "platform/engine.h"

namespace vl {

class ScrollView;

class EventSystem {
  public:
    static constexpr float kDragThreshold = 12;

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

    // The topmost raycast target under the point, or null.
    Node* HitTest(Vec2 canvasPoint) const;
    // The node whose handlers got the latest tap (interactable or not), or null.
    Node* lastTapTarget() const;
    // Whether the press in progress has become a drag.
    bool dragging() const { return pressed_ && dragging_; }

  private:
    ScrollView* ScrollViewAt(Vec2 p) const;
    std::string Describe(Vec2 p) const;

    Engine& engine_;
    NodeId selected_ = 0;
    NodeId lastTarget_ = 0;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPos_;
    Vec2 lastPos_;
    NodeId dragView_ = 0;  // node of the scroll view being dragged
    mutable DrawList targets_;  // kept for its memory between taps
};

}  // namespace vl

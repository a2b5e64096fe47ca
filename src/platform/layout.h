#pragma once
// The layout pass: list layouts and scroll views are placed once per frame
// step, after the updates, from the data the frame left them.
//
// The layout components are known from the moment they are attached (Node
// tells Track and Untrack), so a pass visits them alone, in the order a walk
// of the tree would, instead of walking the whole scene; the order is sorted
// again only when a tree changed shape.

namespace vl {

class Component;
class Node;

class Layout {
  public:
    // Applies every layout component (VerticalLayout, GridLayout) on the
    // active nodes under `root`, deepest first, so that nested contents have
    // their size before their parents stack them; a scroll view is refreshed
    // after its content is laid out, so its offset stays inside the bounds.
    static void ApplyAll(Node& root);

    // Used by Node: a component was attached, or is going away.
    static void Track(Component* c);
    static void Untrack(Component* c);
};

}  // namespace vl

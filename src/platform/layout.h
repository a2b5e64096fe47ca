#pragma once
// The layout pass: list layouts and scroll views are placed once per frame
// step, after the updates, from the data the frame left them.

namespace vl {

class Node;

class Layout {
  public:
    // Applies every layout component (VerticalLayout, GridLayout) on the
    // active nodes under `root`, deepest first, so that nested contents have
    // their size before their parents stack them; a scroll view is refreshed
    // after its content is laid out, so its offset stays inside the bounds.
    static void ApplyAll(Node& root);
};

}  // namespace vl

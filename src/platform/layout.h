#pragma once
// The layout pass: list layouts and scroll views are placed once per frame
// step, after the updates, from the data the frame left them.
//
// The layout components are known from the moment they are attached (Node
// tells Track and Untrack), so a pass visits them alone, in the order a walk
// of the tree would, instead of walking the whole scene; the order is sorted
// again only when the scene changed shape. Each Engine holds one, for the
// components of its scene.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/tree_order.h"

namespace vl {

class Component;
class GridLayout;
class Node;
class ScrollView;
class VerticalLayout;

class Layout {
  public:
    Layout() = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Applies every layout component (VerticalLayout, GridLayout) on the
    // active nodes under `root`, deepest first, so that nested contents have
    // their size before their parents stack them; a scroll view is refreshed
    // after its content is laid out, so its offset stays inside the bounds.
    // `structureVersion` is the scene's (NodeRegistry::structureVersion).
    void ApplyAll(Node& root, std::uint64_t structureVersion);

    // Used by Node: a component joined the scene, or is leaving it.
    void Track(Component* c);
    void Untrack(Component* c);

  private:
    // One of the three, as the cast found it when the component was tracked.
    struct Target {
        VerticalLayout* vertical = nullptr;
        GridLayout* grid = nullptr;
        ScrollView* scroll = nullptr;
    };
    struct Entry {
        Component* comp;
        Target target;
        TreeOrder::Key key;
    };

    std::unordered_map<Component*, Target> tracked_;
    // The tracked components under the last root, in post-order, and the
    // shape of the scene they were sorted for.
    const Node* orderRoot_ = nullptr;
    std::uint64_t orderVersion_ = 0;
    bool orderValid_ = false;
    std::vector<Entry> order_;
};

}  // namespace vl

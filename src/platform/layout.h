#pragma once
// The layout pass: list layouts and scroll views are placed once per frame
// step, after the updates, from the data the frame left them.
//
// The layout components are known from the moment they are attached (Node
// tells Track and Untrack), so a pass visits them alone instead of walking
// the whole scene. A layout reads and writes only its own node and that
// node's children, so two layouts can only disturb each other when one's node
// is an ancestor of (or the same as) the other's: the pass visits the deepest
// nodes first, and on one node the components in their order. That order
// holds through nodes made, destroyed, pooled and moved among siblings; only
// a node moved to another depth or a layout joining or leaving changes it,
// and the scene's shape version tells the pass when to look. Each Engine
// holds one, for the components of its scene.

#include <cstdint>
#include <vector>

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
    struct Entry {
        Component* comp = nullptr;
        // One of the three, as the cast found it when the component was tracked.
        VerticalLayout* vertical = nullptr;
        GridLayout* grid = nullptr;
        ScrollView* scroll = nullptr;
        int depth = 0;  // of its node below the root of the pass
    };
    // Every tracked component, in the order they were tracked: on one node
    // that is the order of its components, which are only ever appended.
    std::vector<Entry> tracked_;
    // The tracked components under the last root, deepest first, and the
    // shape of the scene they were listed for.
    std::vector<Entry> order_;
    const Node* orderRoot_ = nullptr;
    std::uint64_t orderVersion_ = 0;
    bool orderValid_ = false;

    void Reorder(const Node& root);
    bool DepthsHold(const Node& root) const;
};

}  // namespace vl

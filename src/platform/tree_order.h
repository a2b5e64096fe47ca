#pragma once
// Where a component sits in a tree, as a key that sorts: the updates, kept as
// a list instead of a walk of the whole scene every frame step, are still
// called in the order a walk would meet them. (The layout pass needs less
// than a walk's order and keeps its own, see Layout.)
//
// A key is the sibling indices from the walk's root down to the node, then
// the component's index on its node. Pre-order puts a node's components (in
// their order) before everything under it; post-order puts everything under
// a node before its components.

#include <vector>

namespace vl {

class Component;
class Node;

class TreeOrder {
  public:
    struct Key {
        std::vector<int> path;
        int component = 0;
    };
    // The key of `c` (attached to a node under `root`, or to root itself);
    // false when the node is not under `root` or `c` is not attached to it.
    static bool KeyOf(const Node& root, const Component& c, Key& out);
    static bool PreOrderLess(const Key& a, const Key& b);
    static bool PostOrderLess(const Key& a, const Key& b);
};

}  // namespace vl

#include "platform/layout.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/grid_layout.h"
#include "platform/node.h"
#include "platform/scroll_view.h"
#include "platform/tree_order.h"
#include "platform/vertical_layout.h"

namespace vl {

namespace {

// The node and every node above it up to `root` are active.
bool ActiveUpTo(const Node* n, const Node& root) {
    for (; n; n = n->parent()) {
        if (!n->activeSelf()) return false;
        if (n == &root) return true;
    }
    return false;
}

}  // namespace

void Layout::Track(Component* c) {
    Target t;
    if ((t.vertical = dynamic_cast<VerticalLayout*>(c)) || (t.grid = dynamic_cast<GridLayout*>(c)) ||
        (t.scroll = dynamic_cast<ScrollView*>(c))) {
        tracked_[c] = t;
        orderValid_ = false;
    }
}

void Layout::Untrack(Component* c) {
    if (tracked_.empty()) return;
    if (tracked_.erase(c)) orderValid_ = false;
}

void Layout::ApplyAll(Node& root, std::uint64_t structureVersion) {
    if (!orderValid_ || orderRoot_ != &root || orderVersion_ != structureVersion) {
        order_.clear();
        for (auto& [c, target] : tracked_) {
            Entry e{c, target, {}};
            if (TreeOrder::KeyOf(root, *c, e.key)) order_.push_back(std::move(e));
        }
        std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
            return TreeOrder::PostOrderLess(a.key, b.key);
        });
        orderRoot_ = &root;
        orderVersion_ = structureVersion;
        orderValid_ = true;
    }
    // Children are laid out (and so sized) before the node that stacks them.
    // Placing moves and sizes nodes only, so the order stays right through
    // the pass.
    for (const Entry& e : order_) {
        if (!ActiveUpTo(e.comp->node(), root)) continue;
        if (e.target.vertical)
            e.target.vertical->Apply();
        else if (e.target.grid)
            e.target.grid->Apply();
        else
            e.target.scroll->Refresh();
    }
}

}  // namespace vl

#include "platform/layout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/grid_layout.h"
#include "platform/node.h"
#include "platform/scroll_view.h"
#include "platform/vertical_layout.h"

namespace vl {

namespace {

// The node and every node above it below `root` are active. The root's own
// flag is the caller's business: laying out a hidden subtree on purpose
// (measuring a layout before it is shown) is asked for by passing it.
bool ActiveUpTo(const Node* n, const Node& root) {
    for (; n; n = n->parent()) {
        if (n == &root) return true;
        if (!n->activeSelf()) return false;
    }
    return false;
}

// Steps from `n` up to `root`, or -1 when `n` is not under it.
int DepthUnder(const Node* n, const Node& root) {
    for (int d = 0; n; n = n->parent(), ++d)
        if (n == &root) return d;
    return -1;
}

}  // namespace

void Layout::Track(Component* c) {
    Entry e{c};
    if ((e.vertical = dynamic_cast<VerticalLayout*>(c)) || (e.grid = dynamic_cast<GridLayout*>(c)) ||
        (e.scroll = dynamic_cast<ScrollView*>(c))) {
        tracked_.push_back(e);
        orderValid_ = false;
    }
}

void Layout::Untrack(Component* c) {
    auto it = std::find_if(tracked_.begin(), tracked_.end(), [c](const Entry& e) { return e.comp == c; });
    if (it == tracked_.end()) return;
    tracked_.erase(it);
    orderValid_ = false;
}

void Layout::Reorder(const Node& root) {
    order_.clear();
    for (Entry e : tracked_) {
        e.depth = DepthUnder(e.comp->node(), root);
        if (e.depth >= 0) order_.push_back(e);
    }
    // Stable: the components of one node stay in their order.
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
}

bool Layout::DepthsHold(const Node& root) const {
    // A tracked component outside the root may have moved in.
    if (order_.size() != tracked_.size()) return false;
    return std::all_of(order_.begin(), order_.end(),
                       [&](const Entry& e) { return DepthUnder(e.comp->node(), root) == e.depth; });
}

void Layout::ApplyAll(Node& root, std::uint64_t structureVersion) {
    // Most changes of shape (a damage number made, a pooled node taken or put
    // back) leave every layout at its depth, and the order as it was.
    if (!orderValid_ || orderRoot_ != &root ||
        (orderVersion_ != structureVersion && !DepthsHold(root))) {
        Reorder(root);
        orderRoot_ = &root;
        orderValid_ = true;
    }
    orderVersion_ = structureVersion;
    // Placing moves and sizes nodes only, so the order stays right through
    // the pass.
    for (const Entry& e : order_) {
        if (!ActiveUpTo(e.comp->node(), root)) continue;
        if (e.vertical)
            e.vertical->Apply();
        else if (e.grid)
            e.grid->Apply();
        else
            e.scroll->Refresh();
    }
}

}  // namespace vl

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

// One of the three, as the cast found it when the component was attached.
struct Target {
    VerticalLayout* vertical = nullptr;
    GridLayout* grid = nullptr;
    ScrollView* scroll = nullptr;
};

std::unordered_map<Component*, Target>& Tracked() {
    static std::unordered_map<Component*, Target> tracked;
    return tracked;
}

struct Entry {
    Component* comp;
    Target target;
    TreeOrder::Key key;
};

// The tracked components under the last root, in post-order, and the shape
// of the trees they were sorted for.
struct Order {
    const Node* root = nullptr;
    std::uint64_t version = 0;
    bool valid = false;
    std::vector<Entry> entries;
};

Order& Cached() {
    static Order order;
    return order;
}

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
        (t.scroll = dynamic_cast<ScrollView*>(c)))
        Tracked()[c] = t;
}

void Layout::Untrack(Component* c) {
    auto& tracked = Tracked();
    if (tracked.empty()) return;
    if (tracked.erase(c)) Cached().valid = false;
}

void Layout::ApplyAll(Node& root) {
    Order& order = Cached();
    if (!order.valid || order.root != &root || order.version != Node::StructureVersion()) {
        order.entries.clear();
        for (auto& [c, target] : Tracked()) {
            Entry e{c, target, {}};
            if (TreeOrder::KeyOf(root, *c, e.key)) order.entries.push_back(std::move(e));
        }
        std::sort(order.entries.begin(), order.entries.end(), [](const Entry& a, const Entry& b) {
            return TreeOrder::PostOrderLess(a.key, b.key);
        });
        order.root = &root;
        order.version = Node::StructureVersion();
        order.valid = true;
    }
    // Children are laid out (and so sized) before the node that stacks them.
    // Placing moves and sizes nodes only, so the order stays right through
    // the pass.
    for (const Entry& e : order.entries) {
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

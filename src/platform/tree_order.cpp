#include "platform/tree_order.h"

#include <algorithm>

#include "platform/node.h"

namespace vl {

bool TreeOrder::KeyOf(const Node& root, const Component& c, Key& out) {
    const Node* n = c.node();
    if (!n) return false;
    const auto& comps = n->components();
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    if (it == comps.end()) return false;
    out.component = static_cast<int>(it - comps.begin());
    out.path.clear();
    for (; n != &root; n = n->parent()) {
        if (!n->parent()) return false;
        out.path.push_back(n->siblingIndex());
    }
    std::reverse(out.path.begin(), out.path.end());
    return true;
}

namespace {
// <0 when a sorts first by the first sibling index that differs, >0 when b
// does, 0 when one path is the start of the other.
int CompareCommon(const TreeOrder::Key& a, const TreeOrder::Key& b) {
    const std::size_t n = std::min(a.path.size(), b.path.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a.path[i] != b.path[i]) return a.path[i] < b.path[i] ? -1 : 1;
    return 0;
}
}  // namespace

bool TreeOrder::PreOrderLess(const Key& a, const Key& b) {
    if (int c = CompareCommon(a, b)) return c < 0;
    if (a.path.size() != b.path.size()) return a.path.size() < b.path.size();  // ancestor first
    return a.component < b.component;
}

bool TreeOrder::PostOrderLess(const Key& a, const Key& b) {
    if (int c = CompareCommon(a, b)) return c < 0;
    if (a.path.size() != b.path.size()) return a.path.size() > b.path.size();  // descendant first
    return a.component < b.component;
}

}  // namespace vl

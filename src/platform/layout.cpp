#include "platform/layout.h"

#include "platform/grid_layout.h"
#include "platform/node.h"
#include "platform/scroll_view.h"
#include "platform/vertical_layout.h"

namespace vl {

namespace {
// Post-order over the active part of the tree: children are laid out (and so
// sized) before the node that stacks them.
void ApplyNode(Node& n) {
    if (!n.activeSelf()) return;
    for (int i = 0; i < n.childCount(); ++i) ApplyNode(*n.child(i));
    for (auto& c : n.components()) {
        if (auto* v = dynamic_cast<VerticalLayout*>(c.get()))
            v->Apply();
        else if (auto* g = dynamic_cast<GridLayout*>(c.get()))
            g->Apply();
        else if (auto* s = dynamic_cast<ScrollView*>(c.get()))
            s->Refresh();
    }
}
}  // namespace

void Layout::ApplyAll(Node& root) {
    ApplyNode(root);
}

}  // namespace vl

/*
 * Picks the subtrees to draw, in child order. Only direct children are searched for the name
 * "Canvas", and an inactive one still counts, so its active siblings are then returned without it.
 */
#include "platform/draw_layers.h"

#include "platform/node.h"

namespace vl {

std::vector<const Node*> TopLayers(const Node& root) {
    std::vector<const Node*> out;
    bool canvas = false;
    for (int i = 0; i < root.childCount() && !canvas; ++i) canvas = root.child(i)->name() == "Canvas";
    if (!canvas) {
        if (root.activeInHierarchy()) out.push_back(&root);
        return out;
    }
    for (int i = 0; i < root.childCount(); ++i)
        if (const Node* c = root.child(i); c->activeInHierarchy()) out.push_back(c);
    return out;
}

}  // namespace vl

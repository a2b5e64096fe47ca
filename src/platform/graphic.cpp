/*
 * Loads the properties graphics share and keeps the node's tap target count in step with the
 * raycast flag.
 */
#include "platform/graphic.h"

#include "platform/node.h"
#include "platform/prop_reader.h"

namespace vl {

void Graphic::LoadGraphic(const nlohmann::json& props) {
    color_ = PropReader::ColorOf(props, "color", color_);
    color_.a = PropReader::Float(props, "alpha", color_.a);
    SetRaycastTarget(PropReader::Bool(props, "raycast", raycastTarget_));
}

void Graphic::SetRaycastTarget(bool r) {
    // Setting the same value twice must not count the target twice.
    if (r == raycastTarget_) return;
    raycastTarget_ = r;
    if (Node* n = node()) n->AddTapTargets(r ? 1 : -1);
}

}  // namespace vl

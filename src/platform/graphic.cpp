#include "platform/graphic.h"

#include "platform/prop_reader.h"

namespace vl {

void Graphic::LoadGraphic(const nlohmann::json& props) {
    color_ = PropReader::ColorOf(props, "color", color_);
    color_.a = PropReader::Float(props, "alpha", color_.a);
    raycastTarget_ = PropReader::Bool(props, "raycast", raycastTarget_);
}

}  // namespace vl

/*
 * Loads an image's properties, passing the current values as fallbacks.
 */
#include "platform/image.h"

#include "platform/prop_reader.h"

namespace vl {

void Image::Load(const nlohmann::json& props) {
    LoadGraphic(props);
    sprite_ = PropReader::String(props, "sprite", sprite_);
    cornerRadius_ = PropReader::Float(props, "radius", cornerRadius_);
    // Goes through the setter, which limits it: 1.5 becomes 1.
    SetFillAmount(PropReader::Float(props, "fill", fillAmount_));
}

}  // namespace vl

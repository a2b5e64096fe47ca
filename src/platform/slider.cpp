#include "platform/slider.h"

#include <algorithm>

#include "platform/image.h"
#include "platform/node.h"
#include "platform/prop_reader.h"

namespace vl {

void Slider::SetValue(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    if (!node()) return;
    if (Node* fill = node()->FindDeep("Fill"))
        if (auto* img = fill->GetComponent<Image>()) img->SetFillAmount(value_);
}

void Slider::OnActivate() {
    SetValue(value_);
}

void Slider::Load(const nlohmann::json& props) {
    value_ = std::clamp(PropReader::Float(props, "value", value_), 0.0f, 1.0f);
}

}  // namespace vl

// STUB: stand-in until the widgets land (the real file replaces this one).
#include "platform/slider.h"

#include "platform/image.h"
#include "platform/node.h"

namespace vl {
void Slider::SetValue(float v) {
    value_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (!node()) return;
    if (Node* fill = node()->Find("Fill"))
        if (auto* img = fill->GetComponent<Image>()) img->SetFillAmount(value_);
}
void Slider::Load(const nlohmann::json&) {}
void Slider::OnActivate() { SetValue(value_); }
}  // namespace vl

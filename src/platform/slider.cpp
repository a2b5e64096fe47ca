/*
 * Keeps a value clamped to 0..1 and copies it to the fill image, which is looked up by path on
 * each use.
 */
#include "platform/slider.h"

#include <algorithm>

#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/prop_reader.h"

namespace vl {

void Slider::SetValue(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    if (Image* img = fillImage()) img->SetFillAmount(value_);
}

Image* Slider::fillImage() const {
    if (!node() || fillPath_.empty()) return nullptr;
    const Node* n = node()->Find(fillPath_);
    return n ? n->GetComponent<Image>() : nullptr;
}

void Slider::SetFillImage(Image* image) {
    fillPath_.clear();
    if (!image || !node()) return;
    std::string path;
    const Node* n = image->node();
    // Climbs from the image, prepending names: Fill under Area gives "Area/Fill". An empty path
    // means the image sits on the slider's own node.
    for (; n && n != node(); n = n->parent()) path = n->name() + (path.empty() ? "" : "/" + path);
    if (!n || path.empty()) {
        Log::Error("Slider on \"" + node()->Path() + "\": the fill image must be below the slider's node");
        return;
    }
    fillPath_ = std::move(path);
    SetValue(value_);
}

void Slider::OnActivate() {
    // Load only stores the fields, so the loaded value reaches the image here.
    SetValue(value_);
}

void Slider::Load(const nlohmann::json& props) {
    value_ = std::clamp(PropReader::Float(props, "value", value_), 0.0f, 1.0f);
    fillPath_ = PropReader::String(props, "fillImage", fillPath_);
}

}  // namespace vl

#include "platform/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/prop_reader.h"

namespace vl {

Node* ScrollView::content() const {
    return node() ? node()->Find("Content") : nullptr;
}

namespace {
Vec2 ContentSize(const Node& c) {
    Vec3 s = c.localScale();
    return {c.size().x * std::abs(s.x), c.size().y * std::abs(s.y)};
}
}  // namespace

Vec2 ScrollView::MaxOffset() const {
    Node* c = content();
    if (!c) return {0, 0};
    Vec2 cs = ContentSize(*c);
    Vec2 vs = node()->size();
    return {horizontal_ ? std::max(0.0f, cs.x - vs.x) : 0.0f,
            vertical_ ? std::max(0.0f, cs.y - vs.y) : 0.0f};
}

void ScrollView::SetOffset(Vec2 o) {
    Vec2 mx = MaxOffset();
    offset_ = {std::clamp(o.x, 0.0f, mx.x), std::clamp(o.y, 0.0f, mx.y)};
    Apply();
}

void ScrollView::Apply() {
    Node* c = content();
    if (!c) return;
    Vec2 cs = ContentSize(*c);
    Vec2 vs = node()->size();
    Vec3 p = c->localPosition();
    // Resting place: top edges together (and left edges for a horizontal view);
    // a positive offset moves the content up (or left) to show what follows.
    if (vertical_) p.y = vs.y / 2 - cs.y / 2 + offset_.y;
    if (horizontal_) p.x = -vs.x / 2 + cs.x / 2 - offset_.x;
    c->SetLocalPosition(p);
}

void ScrollView::OnActivate() {
    Refresh();
}

void ScrollView::Load(const nlohmann::json& props) {
    vertical_ = PropReader::Bool(props, "vertical", vertical_);
    horizontal_ = PropReader::Bool(props, "horizontal", horizontal_);
}

}  // namespace vl

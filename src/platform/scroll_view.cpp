// STUB: stand-in until the widgets land (the real file replaces this one).
#include "platform/scroll_view.h"

#include "platform/node.h"

namespace vl {
Node* ScrollView::content() const { return node() ? node()->Find("Content") : nullptr; }
void ScrollView::SetOffset(Vec2 o) { offset_ = o; }
Vec2 ScrollView::MaxOffset() const { return {}; }
void ScrollView::Load(const nlohmann::json&) {}
void ScrollView::OnActivate() {}
void ScrollView::Apply() {}
}  // namespace vl

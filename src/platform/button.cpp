// STUB: stand-in until the widgets land (the real file replaces this one).
#include "platform/button.h"

namespace vl {
void Button::AddListener(Listener l) { listeners_.push_back(std::move(l)); }
void Button::RemoveAllListeners() { listeners_.clear(); }
void Button::Click() {
    auto copy = listeners_;
    for (auto& l : copy) l();
}
void Button::OnTap() {
    if (interactable_) Click();
}
void Button::Load(const nlohmann::json&) {}
}  // namespace vl

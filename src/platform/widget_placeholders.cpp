// TEMPORARY: minimal bodies for the widget members the script runner and its
// tests link against, until the widget sources land. Delete this file when
// text.cpp, image.cpp and button.cpp exist (the linker reports the clash).
#include <nlohmann/json.hpp>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/text.h"

namespace vl {

void Text::Load(const nlohmann::json&) {}
void Image::Load(const nlohmann::json&) {}
void Button::Load(const nlohmann::json&) {}
void Button::AddListener(Listener l) { listeners_.push_back(std::move(l)); }
void Button::RemoveAllListeners() { listeners_.clear(); }
void Button::Click() {
    auto copy = listeners_;
    for (auto& l : copy)
        if (l) l();
}
void Button::OnTap() {
    if (interactable_) Click();
}

}  // namespace vl

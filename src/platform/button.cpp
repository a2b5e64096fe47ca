#include "platform/button.h"

#include "platform/prop_reader.h"

namespace vl {

void Button::AddListener(Listener l) {
    if (l) listeners_.push_back(std::move(l));
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Click() {
    // A listener may add or remove listeners (a cell re-initialised from its
    // own click): this click runs the ones that were there when it began.
    auto now = listeners_;
    for (auto& l : now) l();
}

void Button::OnTap() {
    Click();
}

void Button::Load(const nlohmann::json& props) {
    interactable_ = PropReader::Bool(props, "interactable", interactable_);
}

}  // namespace vl

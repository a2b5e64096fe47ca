/*
 * Keeps a switch's value, its checkmark and its listeners in step, and lets a group on the parent
 * node hold its toggles to one that is on. A tap goes through OnTap to SetIsOn, which stores the
 * value, has the group switch the others off and then tells this toggle's listeners. The group
 * holds no list of members: it looks through its node's direct children at each call.
 */
#include "platform/toggle.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/prop_reader.h"

namespace vl {

ToggleGroup* Toggle::group() const {
    Node* n = node();
    if (!n || !n->parent()) return nullptr;
    return n->parent()->GetComponent<ToggleGroup>();
}

void Toggle::SetIsOn(bool on, bool notify) {
    ToggleGroup* g = group();
    // In a group that must keep one toggle on, the only one that is on stays on.
    if (!on && isOn_ && g && !g->allowSwitchOff() && !g->AnyOtherOn(this)) return;
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    // The others go off, and their listeners hear it, before this toggle's own listeners are
    // called.
    if (on && g) g->NotifyOn(this, notify);
    if (notify) Notify();
}

void Toggle::Notify() {
    // The value a listener hears is the one at the time of the change, even if
    // an earlier listener changed it again.
    bool value = isOn_;
    // Copied, so a listener may add or clear listeners without upsetting the loop.
    auto now = listeners_;
    for (auto& l : now) l(value);
}

void Toggle::AddValueChanged(Listener l) {
    if (l) listeners_.push_back(std::move(l));
}

void Toggle::RemoveAllListeners() {
    listeners_.clear();
}

void Toggle::OnCreate() {
    ShowCheckmark();
}

void Toggle::OnTap() {
    ToggleGroup* g = group();
    if (isOn_ && g && !g->allowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() {
    if (!node()) return;
    if (Node* mark = node()->Find("Checkmark")) mark->SetActive(isOn_);
}

void Toggle::Load(const nlohmann::json& props) {
    // Written without SetIsOn, so loading tells no listener and no group; ToggleGroup::OnStart
    // settles a group stored with several on.
    isOn_ = PropReader::Bool(props, "isOn", isOn_);
    interactable_ = PropReader::Bool(props, "interactable", interactable_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    if (!node()) return out;
    for (int i = 0; i < node()->childCount(); ++i)
        if (auto* t = node()->child(i)->GetComponent<Toggle>()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyOn() const {
    return AnyOtherOn(nullptr);
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
    for (Toggle* t : Toggles())
        if (t != except && t->isOn()) return true;
    return false;
}

void ToggleGroup::NotifyOn(Toggle* on) {
    NotifyOn(on, true);
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    for (Toggle* t : Toggles()) {
        if (t == on || !t->isOn_) continue;
        // Bypasses SetIsOn, so the refusal to switch off the last one does not apply here.
        t->isOn_ = false;
        t->ShowCheckmark();
        if (notify) t->Notify();
    }
}

void ToggleGroup::OnStart() {
    std::vector<Toggle*> all = Toggles();
    if (all.empty()) return;
    auto first = std::find_if(all.begin(), all.end(), [](Toggle* t) { return t->isOn(); });
    if (first == all.end()) {
        if (!allowSwitchOff_) all.front()->SetIsOn(true);
        return;
    }
    NotifyOn(*first, true);
}

void ToggleGroup::Load(const nlohmann::json& props) {
    allowSwitchOff_ = PropReader::Bool(props, "allowSwitchOff", allowSwitchOff_);
}

}  // namespace vl

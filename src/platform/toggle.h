#pragma once
// An on/off switch. In a group (a ToggleGroup on the parent) at most one is
// on, and tapping the one that is on does not switch it off. The child named
// "Checkmark", when present, is shown only while the toggle is on.

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/tap_handler.h"

namespace vl {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle>, public TapHandler {
public:
    using Listener = std::function<void(bool)>;
    Toggle() = default;
    Toggle(const Toggle& o) : ComponentOf<Toggle>(o), isOn_(o.isOn_), interactable_(o.interactable_) {}

    bool isOn() const { return isOn_; }
    // Sets the value; listeners hear of a change only when `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    void AddValueChanged(Listener l);
    void RemoveAllListeners();
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    ToggleGroup* group() const;

    void OnCreate() override;
    void OnTap() override;
    bool Interactable() const override { return interactable_; }
    void Load(const nlohmann::json& props) override;

private:
    void ShowCheckmark();
    std::vector<Listener> listeners_;
    bool isOn_ = false;
    bool interactable_ = true;
};

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool a) { allowSwitchOff_ = a; }
    // Switches every other toggle of the group off.
    void NotifyOn(Toggle* on);
    void Load(const nlohmann::json& props) override;

private:
    bool allowSwitchOff_ = false;
};

}  // namespace vl

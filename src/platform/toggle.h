#pragma once
// An on/off switch. In a group (a ToggleGroup on the parent) at most one is
// on, and tapping the one that is on does not switch it off (unless the group
// allows switching off). Setting the only one that is on to off keeps it on in
// such a group too, so a tab row always shows a tab. The child named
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
    Toggle(const Toggle& o)
        : ComponentOf<Toggle>(o), isOn_(o.isOn_), interactable_(o.interactable_) {}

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
    // Layout-file properties: "isOn": bool, "interactable": bool.
    static constexpr const char* kProps[] = {"isOn", "interactable"};
    void Load(const nlohmann::json& props) override;

  private:
    friend class ToggleGroup;
    void ShowCheckmark();
    void Notify();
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
    // `notify`: whether the toggles switched off tell their listeners.
    void NotifyOn(Toggle* on, bool notify);
    // The toggles of the group: those on the children of this node.
    std::vector<Toggle*> Toggles() const;
    bool AnyOn() const;
    bool AnyOtherOn(const Toggle* except) const;
    // Before the group's first frame: a group that may not be all off gets its
    // first toggle switched on when none is, and keeps only the first of
    // several that are stored on.
    void OnStart() override;
    // Layout-file properties: "allowSwitchOff": bool.
    static constexpr const char* kProps[] = {"allowSwitchOff"};
    void Load(const nlohmann::json& props) override;

  private:
    bool allowSwitchOff_ = false;
};

}  // namespace vl

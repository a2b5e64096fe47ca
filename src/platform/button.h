#pragma once
// A button: click listeners added at run time and an interactable flag.

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/tap_handler.h"

namespace vl {

class Button : public ComponentOf<Button>, public TapHandler {
  public:
    using Listener = std::function<void()>;
    // Copies of a button start with no listeners: a cloned cell adds its own.
    Button() = default;
    Button(const Button& o) : ComponentOf<Button>(o), interactable_(o.interactable_) {}

    void AddListener(Listener l);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    // Runs every listener (in the order added); the event system calls it on
    // a tap after making this button's node the selected object.
    void Click();

    void OnTap() override;
    bool Interactable() const override { return interactable_; }
    // Layout-file properties: "interactable": bool.
    static constexpr const char* kProps[] = {"interactable"};
    void Load(const nlohmann::json& props) override;

  private:
    std::vector<Listener> listeners_;
    bool interactable_ = true;
};

}  // namespace vl

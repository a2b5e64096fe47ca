#pragma once
// A horizontal bar with a value from 0 to 1; the child image named "Fill" is
// drawn over that fraction of the width. Display only: it takes no taps.

#include "platform/component.h"

namespace vl {

class Slider : public ComponentOf<Slider> {
  public:
    float value() const { return value_; }
    void SetValue(float v);
    // Layout-file properties: "value": 0..1.
    static constexpr const char* kProps[] = {"value"};
    void Load(const nlohmann::json& props) override;
    void OnActivate() override;

  private:
    float value_ = 1;
};

}  // namespace vl

#pragma once
// Stacks the active children of its node from the top down, centred
// horizontally, `spacing` apart, and (with fitContent) sets the node's height
// to what they need. Applied once per frame step, after the updates.

#include "platform/component.h"

namespace vl {

class VerticalLayout : public ComponentOf<VerticalLayout> {
  public:
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitContent = true;
    // When the height is fitted, keep the top edge where it was (lists grow
    // downwards) rather than the centre.
    bool keepTop = true;

    void Apply();
    // Layout-file properties: "spacing", "paddingTop", "paddingBottom",
    // "fitContent", "keepTop".
    static constexpr const char* kProps[] = {"spacing", "paddingTop", "paddingBottom", "fitContent",
                                             "keepTop"};
    void Load(const nlohmann::json& props) override;
};

}  // namespace vl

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

    void Apply();
    void Load(const nlohmann::json& props) override;
};

}  // namespace vl

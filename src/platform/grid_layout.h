#pragma once
// Places the active children of its node in rows of `columns` cells of
// `cellSize`, left to right, top down, centred; with fitContent the node's
// height follows the number of rows.

#include "platform/component.h"
#include "platform/math_types.h"

namespace vl {

class GridLayout : public ComponentOf<GridLayout> {
public:
    Vec2 cellSize = {100, 100};
    Vec2 spacing = {0, 0};
    int columns = 3;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitContent = true;

    void Apply();
    void Load(const nlohmann::json& props) override;
};

}  // namespace vl

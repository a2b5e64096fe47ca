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
    // When the height is fitted, keep the top edge where it was.
    bool keepTop = true;

    // Children are resized to cellSize. A last row that is not full starts at
    // the left like the others.
    void Apply();
    // Layout-file properties: "cellSize": [w, h], "spacing": [x, y] or a number,
    // "columns", "paddingTop", "paddingBottom", "fitContent", "keepTop".
    static constexpr const char* kProps[] = {"cellSize",      "spacing",    "columns", "paddingTop",
                                             "paddingBottom", "fitContent", "keepTop"};
    void Load(const nlohmann::json& props) override;
};

}  // namespace vl

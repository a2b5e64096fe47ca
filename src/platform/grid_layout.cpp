/*
 * Apply counts the active children, works out rows and height from that, resizes the node if asked
 * and then places the cells around its centre. Load replaces the settings that Apply reads.
 */
#include "platform/grid_layout.h"

#include "platform/node.h"
#include "platform/prop_reader.h"

namespace vl {

void GridLayout::Apply() {
    Node* n = node();
    if (!n) return;
    // The field is public and can be set without Load's check; zero would divide by zero below.
    int cols = columns < 1 ? 1 : columns;
    // Counted first and placed in a second walk, without a list of the cells
    // made every frame step.
    int count = 0;
    for (int i = 0; i < n->childCount(); ++i)
        if (n->child(i)->activeSelf()) ++count;
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (count + cols - 1) / cols;
    float height = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                   static_cast<float>(rows > 0 ? rows - 1 : 0) * spacing.y;

    if (fitContent) {
        Vec2 s = n->size();
        if (keepTop) {
            Vec3 p = n->localPosition();
            // The position is the centre, so it moves by half the change in height. Growing from
            // 200 to 320 at y = 0 moves it to -60, and the top stays at 100. This needs the old
            // size, so it comes before SetSize.
            p.y += s.y / 2 - height / 2;
            n->SetLocalPosition(p);
        }
        n->SetSize({s.x, height});
    }
    // The block of full rows is centred; its columns fix where every cell goes.
    int usedCols = count < cols ? count : cols;
    // Two cells 100 wide with spacing 10 make 210, so left is -105 and the centres are -55 and 55.
    float rowWidth = static_cast<float>(usedCols) * cellSize.x +
                     static_cast<float>(usedCols > 0 ? usedCols - 1 : 0) * spacing.x;
    float left = -rowWidth / 2;
    // Read after the resize, so the rows start from the fitted height.
    float top = n->size().y / 2 - paddingTop;
    for (int k = 0, i = 0; k < n->childCount(); ++k) {
        Node* cell = n->child(k);
        // Only active cells advance i, so hidden children leave no gaps.
        if (!cell->activeSelf()) continue;
        int r = i / cols, c = i % cols;
        ++i;
        cell->SetSize(cellSize);
        float x = left + static_cast<float>(c) * (cellSize.x + spacing.x) + cellSize.x / 2;
        float y = top - static_cast<float>(r) * (cellSize.y + spacing.y) - cellSize.y / 2;
        cell->SetLocalPosition({x, y, cell->localPosition().z});
    }
}

void GridLayout::Load(const nlohmann::json& props) {
    cellSize = PropReader::Vec2Of(props, "cellSize", cellSize);
    spacing = PropReader::Vec2Of(props, "spacing", spacing);
    columns = PropReader::Int(props, "columns", columns);
    if (columns < 1)
        throw PropError("columns", "expected at least 1 column, got " + std::to_string(columns));
    paddingTop = PropReader::Float(props, "paddingTop", paddingTop);
    paddingBottom = PropReader::Float(props, "paddingBottom", paddingBottom);
    fitContent = PropReader::Bool(props, "fitContent", fitContent);
    keepTop = PropReader::Bool(props, "keepTop", keepTop);
}

}  // namespace vl

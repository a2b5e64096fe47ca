/*
 * Measures the active children, optionally resizes the node to fit, then places them. Both walks
 * must use the same height formula and skip the same children, or the rows would not match the
 * fitted height.
 */
#include "platform/vertical_layout.h"

#include <cmath>

#include "platform/node.h"
#include "platform/prop_reader.h"

namespace vl {

void VerticalLayout::Apply() {
    Node* n = node();
    if (!n) return;
    // Two walks over the children instead of a list of the active ones: the
    // pass runs every frame step, and a list would be made each time.
    float total = paddingTop + paddingBottom;
    int rows = 0;
    for (int i = 0; i < n->childCount(); ++i) {
        const Node* c = n->child(i);
        if (!c->activeSelf()) continue;
        // A mirrored child (negative scale) still takes up positive room.
        total += c->size().y * std::abs(c->localScale().y);
        ++rows;
    }
    if (rows > 1) total += spacing * static_cast<float>(rows - 1);

    if (fitContent) {
        Vec2 s = n->size();
        // Resizing keeps the centre, so the centre moves by half the difference: growing from 100
        // to 140 lowers it by 20.
        if (keepTop) {
            Vec3 p = n->localPosition();
            p.y += s.y / 2 - total / 2;
            n->SetLocalPosition(p);
        }
        n->SetSize({s.x, total});
    }
    // Read after the resize. With height 100, paddingTop 10 and spacing 5, a child 20 high is
    // centred at 30 and the next starts at 15.
    float top = n->size().y / 2 - paddingTop;
    for (int i = 0; i < n->childCount(); ++i) {
        Node* c = n->child(i);
        if (!c->activeSelf()) continue;
        float h = c->size().y * std::abs(c->localScale().y);
        Vec3 p = c->localPosition();
        c->SetLocalPosition({0, top - h / 2, p.z});
        top -= h + spacing;
    }
}

void VerticalLayout::Load(const nlohmann::json& props) {
    spacing = PropReader::Float(props, "spacing", spacing);
    paddingTop = PropReader::Float(props, "paddingTop", paddingTop);
    paddingBottom = PropReader::Float(props, "paddingBottom", paddingBottom);
    fitContent = PropReader::Bool(props, "fitContent", fitContent);
    keepTop = PropReader::Bool(props, "keepTop", keepTop);
}

}  // namespace vl

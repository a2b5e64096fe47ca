/*
 * Does the geometry behind drawing and taps: inverting a transform, boxing a transformed rectangle
 * and finding the target under a point. HitTest asks Covers, which takes the point back into the
 * node's own units, where the test is a plain comparison with half the size.
 */
#include "platform/draw_list.h"

#include <algorithm>

namespace vl {

Affine Affine::Inverse() const {
    const float det = Determinant();
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone after the scale: with a = d = 2 and e = 10, x = 14 gives 14 / 2 - 5 =
    // 2.
    return Affine{ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

Rect Affine::Bounds(const Rect& r) const {
    const Vec2 p[4] = {Apply({r.left(), r.top()}), Apply({r.right(), r.top()}), Apply({r.right(), r.bottom()}),
                       Apply({r.left(), r.bottom()})};
    // All four corners count, since a turn or a negative scale can make any of them the outermost.
    const float l = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), rt = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    const float b = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), t = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    return Rect{{(l + rt) / 2, (b + t) / 2}, {rt - l, t - b}};
}

bool HitTarget::Covers(Vec2 p) const {
    if (clipped && !clip.Contains(p)) return false;
    const Vec2 q = toLocal.Apply(p);
    // Edges count as inside, as they always have for taps.
    constexpr float kSlack = 1e-3f;
    return std::abs(q.x) <= half.x + kSlack && std::abs(q.y) <= half.y + kSlack;
}

NodeId DrawList::HitTest(Vec2 p) const {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->Covers(p)) return it->node;
    return {};
}

}  // namespace vl

/*
 * Walks a scene subtree from its top node and writes draw commands and tap targets, or finds the
 * node under a point without building a list. Build and TargetAt seed the walk with the angle,
 * position and scale the top node gets from its parents; Walk and Find then pass these down from
 * node to node. Both use Place, MarksOf, Viewport and Tappable, so a change to placement or
 * clipping in one of these reaches drawing and taps alike. Each clip pushed has its pop in the
 * same call, which keeps the commands nested.
 */
#include "platform/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/beyond_box.h"
#include "platform/graphic.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/screen_fill.h"
#include "platform/scroll_view.h"
#include "platform/text.h"

namespace vl {

namespace {

constexpr float kPi = 3.14159265358979f;

TextHAlign ToAlign(Text::HAlign h) {
    switch (h) {
    case Text::HAlign::Left: return TextHAlign::Left;
    case Text::HAlign::Center: return TextHAlign::Center;
    case Text::HAlign::Right: return TextHAlign::Right;
    }
    return TextHAlign::Center;
}

TextVAlign ToAlign(Text::VAlign v) {
    switch (v) {
    case Text::VAlign::Top: return TextVAlign::Top;
    case Text::VAlign::Middle: return TextVAlign::Middle;
    case Text::VAlign::Bottom: return TextVAlign::Bottom;
    }
    return TextVAlign::Middle;
}

bool Empty(const Rect& r) {
    return r.size.x <= 0 || r.size.y <= 0;
}

// Rectangles that only share an edge count as apart, as no area overlaps. y is up, so top is the
// larger value.
bool Apart(const Rect& a, const Rect& b) {
    return a.right() <= b.left() || a.left() >= b.right() || a.top() <= b.bottom() || a.bottom() >= b.top();
}

}  // namespace

void DrawListBuilder::Build(const Node& top, DrawList& out, const Options& options) {
    out.Clear();
    if (!top.activeInHierarchy()) return;
    DrawListBuilder b(out, options);
    // The factor that makes the box cover the screen, never below 1.
    const Rect& box = options.box;
    const Rect& screen = options.screen;
    // A 720 x 1280 box on a screen of 720 x 1600 canvas units gives max(1, 1, 1.25) = 1.25. With
    // an empty box or screen the factor is left as it was.
    if (!Empty(box) && !Empty(screen))
        b.coverScale_ = std::max({1.0f, screen.size.x / box.size.x, screen.size.y / box.size.y});
    float angle = 0;
    // Walk adds the top node's own angle in Place, so the sum starts at its parent.
    for (const Node* p = top.parent(); p; p = p->parent()) angle += p->localEulerAngles().z;
    const Clip boxClip{true, false, options.box};
    b.PushClip(boxClip);
    b.Walk(top, boxClip, angle, top.position(), top.parent() ? top.parent()->lossyScale() : Vec3::One());
    b.PopClip();
}

// Gives the topmost tappable node under the point straight from the tree, with no draw list
// needed.
NodeId DrawListBuilder::TargetAt(const Node& top, Vec2 point, const Options& options) {
    if (!top.activeInHierarchy()) return {};
    float angle = 0;
    for (const Node* p = top.parent(); p; p = p->parent()) angle += p->localEulerAngles().z;
    return Find(top, Clip{true, false, options.box}, angle, top.position(),
                top.parent() ? top.parent()->lossyScale() : Vec3::One(), point);
}

DrawListBuilder::Placed DrawListBuilder::Place(const Node& n, float parentAngle, Vec3 p, Vec3 parentScale) {
    Placed at;
    at.angle = parentAngle + n.localEulerAngles().z;
    at.scale = n.localScale().Scaled(parentScale);
    const Vec3 s = at.scale;
    // Most nodes are not turned; their cosine is 1 and sine 0 exactly.
    float cs = 1, sn = 0;
    if (at.angle != 0) {
        const float rad = at.angle * kPi / 180;
        cs = std::cos(rad);
        sn = std::sin(rad);
        // Only whole turns count: 360 is axis-aligned here, 90 and 180 are not.
        at.axisAligned = std::fmod(at.angle, 360.0f) == 0;
    }
    // Scales first, then turns, then moves: with scale 2 and 90 degrees the local point (1, 0)
    // lands 2 above p.
    at.xf = Affine{s.x * cs, s.x * sn, -s.y * sn, s.y * cs, p.x, p.y};
    return at;
}

// Gathers in one pass what the walks ask of a node's components; one component with the mark is
// enough.
DrawListBuilder::Marks DrawListBuilder::MarksOf(const Node& n) {
    Marks m;
    for (const auto& c : n.components()) {
        m.beyond = m.beyond || c->Is(Component::kBeyondBox);
        m.scrolls = m.scrolls || c->Is(Component::kScrollView);
        m.fills = m.fills || c->Is(Component::kScreenFill);
        m.target = m.target || (c->Is(Component::kGraphic) && static_cast<const Graphic&>(*c).raycastTarget());
    }
    return m;
}

// The clip for a scroll view's children: its box in canvas units, cut by the clip around it if
// that is bounded. For a turned view this is the upright box around its corners.
DrawListBuilder::Clip DrawListBuilder::Viewport(const Clip& clip, const Affine& xf, Vec2 size) {
    const Rect mine = xf.Bounds(Rect{{0, 0}, size});
    return Clip{true, true, clip.bounded ? clip.rect.Intersect(mine) : mine};
}

bool DrawListBuilder::Tappable(const Placed& at, Vec2 size) {
    // A node scaled to nothing (a button hidden by scale 0) covers no point,
    // not even its own centre.
    return size.x > 0 && size.y > 0 && at.xf.Determinant() != 0;
}

NodeId DrawListBuilder::Find(const Node& n, const Clip& outer, float parentAngle, Vec3 p, Vec3 parentScale,
                             Vec2 point) {
    // A subtree whose count of tap targets is 0 is passed over whole, which keeps the search
    // short.
    if (!n.activeSelf() || n.tapTargets() == 0) return {};
    const Placed at = Place(n, parentAngle, p, parentScale);
    const Marks m = MarksOf(n);
    const Vec2 size = n.size();
    Clip clip = outer;
    if (m.beyond) clip.bounded = false;
    // The children are drawn over the node: the topmost of them first.
    if (n.childCount() > 0) {
        const Clip inner = m.scrolls ? Viewport(clip, at.xf, size) : clip;
        // A viewport cut down to nothing hides the children from taps as it does from drawing.
        if (!m.scrolls || !Empty(inner.rect)) {
            for (int i = n.childCount() - 1; i >= 0; --i) {
                const Node& ch = *n.child(i);
                // The first hit ends the search, because children are tried from the last drawn to
                // the first.
                if (NodeId hit = Find(ch, inner, at.angle, p + ch.localPosition().Scaled(at.scale), at.scale, point))
                    return hit;
            }
        }
    }
    // Tappable comes first, since Inverse divides by the determinant. The node is tested against
    // the clip around it, not the viewport it sets for its children, and the clip only counts for
    // taps when it comes from a scroll view.
    if (m.target && Tappable(at, size) &&
        HitTarget{n.id(), at.xf.Inverse(), size * 0.5f, clip.viewport, clip.rect}.Covers(point))
        return n.id();
    return {};
}

void DrawListBuilder::PushClip(const Clip& c) {
    DrawCmd cmd;
    cmd.kind = DrawCmd::Kind::ClipPush;
    cmd.unbounded = !c.bounded;
    cmd.rect = c.rect;
    out_.cmds.push_back(cmd);
}

void DrawListBuilder::PopClip() {
    DrawCmd cmd;
    cmd.kind = DrawCmd::Kind::ClipPop;
    out_.cmds.push_back(cmd);
}

// Draws the node's own graphics, then its children over them. The order of the commands is the
// order on screen, so moving a step here changes what covers what.
void DrawListBuilder::Walk(const Node& n, const Clip& outer, float parentAngle, Vec3 p, Vec3 parentScale) {
    if (!n.activeSelf()) return;
    const Placed at = Place(n, parentAngle, p, parentScale);
    const Affine& xf = at.xf;
    const Vec3 s = at.scale;
    const bool unscaled = s.x == 1 && s.y == 1;
    const Vec2 size = n.size(), hs = size * 0.5f;
    const Marks m = MarksOf(n);

    Clip clip = outer;
    // A backdrop's graphics grow until the box covers the screen.
    const bool grown = m.fills && coverScale_ != 1;
    Affine drawn = xf;
    // Only the four scaling terms grow; e and f stay, so the graphic grows about the node's
    // centre. The children get the node's plain scale and do not grow.
    if (grown) {
        drawn.a *= coverScale_;
        drawn.b *= coverScale_;
        drawn.c *= coverScale_;
        drawn.d *= coverScale_;
    }
    // Lifts the clip for this node and its subtree until the pop at the end. A scroll view below
    // then clips to its own box alone.
    if (m.beyond) {
        clip.bounded = false;
        PushClip(clip);
    }

    for (const auto& c : n.components()) {
        if (!c->Is(Component::kGraphic)) continue;
        const auto* g = static_cast<const Graphic*>(c.get());
        DrawCmd cmd;
        cmd.xf = drawn;
        cmd.axisAligned = at.axisAligned;
        cmd.unscaled = unscaled && !grown;
        cmd.node = n.id();
        cmd.color = g->color();
        // Skips only this graphic: a fully transparent one can still make its node a tap target,
        // and the children are still walked.
        if (cmd.color.a <= 0) continue;
        if (g->Is(Component::kImage)) {
            const auto* img = static_cast<const Image*>(g);
            const float fill = img->fillAmount();
            if (fill <= 0) continue;
            const float w = size.x * fill;
            // Keeps the left edge fixed while the right side is cut: a width of 100 with fill 0.25
            // gives w = 25 and centre -37.5, so it spans -50 to -25.
            cmd.rect = Rect{{-hs.x + w / 2, 0}, {w, size.y}};
            if (at.axisAligned && clip.bounded && Apart(drawn.Bounds(cmd.rect), clip.rect)) continue;
            cmd.sprite = img->sprite();
            cmd.fill = fill;
            // Held to half the shorter side so that the corners cannot overlap: a 100 x 40 image
            // with radius 30 gets 20.
            cmd.radius = std::max(0.0f, std::min(img->cornerRadius(), std::min(w, size.y) / 2));
            // Rounded rectangles are for plain colour only; an image with a sprite stays a Quad,
            // with the radius still in the command.
            cmd.kind = cmd.sprite.empty() && cmd.radius > 0 ? DrawCmd::Kind::RoundRect : DrawCmd::Kind::Quad;
            out_.cmds.push_back(cmd);
        } else if (g->Is(Component::kText)) {
            const auto* t = static_cast<const Text*>(g);
            if (t->text().empty()) continue;
            cmd.kind = DrawCmd::Kind::Label;
            cmd.rect = Rect{{0, 0}, size};
            cmd.label = t;
            cmd.key = LabelKey{t->text(), t->fontSize(), t->bold(), size, t->wrap(),
                               t->lineSpacing(), ToAlign(t->hAlign()), ToAlign(t->vAlign())};
            out_.cmds.push_back(cmd);
        }
    }
    // Recorded before the children, so their targets come later in the list and HitTest, which
    // reads from the back, prefers them.
    if (m.target && opt_.targets && Tappable(at, size))
        out_.targets.push_back(HitTarget{n.id(), xf.Inverse(), hs, clip.viewport, clip.rect});

    if (n.childCount() > 0) {
        const Clip inner = m.scrolls ? Viewport(clip, xf, size) : clip;
        // An empty viewport shows nothing of the children.
        if (!m.scrolls || !Empty(inner.rect)) {
            if (m.scrolls) PushClip(inner);
            // A child's world position and scale the way Node::position()
            // and Node::lossyScale() work them out, from this node's,
            // without walking up again.
            for (int i = 0; i < n.childCount(); ++i) {
                const Node& ch = *n.child(i);
                Walk(ch, inner, at.angle, p + ch.localPosition().Scaled(s), s);
            }
            // Under the same condition as the push, so a skipped empty viewport leaves neither
            // behind.
            if (m.scrolls) PopClip();
        }
    }
    if (m.beyond) PopClip();
}

}  // namespace vl

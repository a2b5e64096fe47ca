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
    if (!Empty(box) && !Empty(screen))
        b.coverScale_ = std::max({1.0f, screen.size.x / box.size.x, screen.size.y / box.size.y});
    float angle = 0;
    for (const Node* p = top.parent(); p; p = p->parent()) angle += p->localEulerAngles().z;
    const Clip boxClip{true, false, options.box};
    b.PushClip(boxClip);
    b.Walk(top, boxClip, angle, top.position());
    b.PopClip();
}

void DrawListBuilder::PushClip(const Clip& c) {
    if (!opt_.draws) return;
    DrawCmd cmd;
    cmd.kind = DrawCmd::Kind::ClipPush;
    cmd.unbounded = !c.bounded;
    cmd.rect = c.rect;
    out_.cmds.push_back(cmd);
}

void DrawListBuilder::PopClip() {
    if (!opt_.draws) return;
    DrawCmd cmd;
    cmd.kind = DrawCmd::Kind::ClipPop;
    out_.cmds.push_back(cmd);
}

void DrawListBuilder::Walk(const Node& n, const Clip& outer, float parentAngle, Vec3 p) {
    if (!n.activeSelf()) return;
    const float angle = parentAngle + n.localEulerAngles().z;
    const Vec3 s = n.lossyScale();
    const float rad = angle * kPi / 180, cs = std::cos(rad), sn = std::sin(rad);
    const Affine xf{s.x * cs, s.x * sn, -s.y * sn, s.y * cs, p.x, p.y};
    const bool axisAligned = std::fmod(angle, 360.0f) == 0;
    const bool unscaled = s.x == 1 && s.y == 1;
    const Vec2 size = n.size(), hs = size * 0.5f;

    Clip clip = outer;
    bool beyond = false, scrolls = false, fills = false;
    for (const auto& c : n.components()) {
        beyond = beyond || c->Is(Component::kBeyondBox);
        scrolls = scrolls || c->Is(Component::kScrollView);
        fills = fills || c->Is(Component::kScreenFill);
    }
    // A backdrop's graphics grow until the box covers the screen.
    const bool grown = fills && coverScale_ != 1;
    Affine drawn = xf;
    if (grown) {
        drawn.a *= coverScale_;
        drawn.b *= coverScale_;
        drawn.c *= coverScale_;
        drawn.d *= coverScale_;
    }
    if (beyond) {
        clip.bounded = false;
        PushClip(clip);
    }

    bool target = false;
    for (const auto& c : n.components()) {
        if (!c->Is(Component::kGraphic)) continue;
        const auto* g = static_cast<const Graphic*>(c.get());
        target = target || g->raycastTarget();
        if (!opt_.draws) continue;
        DrawCmd cmd;
        cmd.xf = drawn;
        cmd.axisAligned = axisAligned;
        cmd.unscaled = unscaled && !grown;
        cmd.node = n.id();
        cmd.color = g->color();
        if (cmd.color.a <= 0) continue;
        if (g->Is(Component::kImage)) {
            const auto* img = static_cast<const Image*>(g);
            const float fill = img->fillAmount();
            if (fill <= 0) continue;
            const float w = size.x * fill;
            cmd.rect = Rect{{-hs.x + w / 2, 0}, {w, size.y}};
            if (axisAligned && clip.bounded && Apart(drawn.Bounds(cmd.rect), clip.rect)) continue;
            cmd.sprite = img->sprite();
            cmd.fill = fill;
            cmd.radius = std::max(0.0f, std::min(img->cornerRadius(), std::min(w, size.y) / 2));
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
    // A node scaled to nothing (a button hidden by scale 0) covers no point,
    // not even its own centre.
    if (target && opt_.targets && size.x > 0 && size.y > 0 && xf.Determinant() != 0)
        out_.targets.push_back(HitTarget{n.id(), xf.Inverse(), hs, clip.viewport, clip.rect});

    if (n.childCount() > 0) {
        Clip inner = clip;
        bool show = true;
        if (scrolls) {
            const Rect mine = xf.Bounds(Rect{{0, 0}, size});
            inner.rect = clip.bounded ? clip.rect.Intersect(mine) : mine;
            inner.bounded = true;
            inner.viewport = true;
            show = !Empty(inner.rect);  // nothing of the children shows otherwise
            if (show) PushClip(inner);
        }
        if (show) {
            // A child's world position the way Node::position() works it
            // out, from this node's, without walking up again.
            for (int i = 0; i < n.childCount(); ++i) {
                const Node& ch = *n.child(i);
                Walk(ch, inner, angle, p + ch.localPosition().Scaled(s));
            }
            if (scrolls) PopClip();
        }
    }
    if (beyond) PopClip();
}

}  // namespace vl

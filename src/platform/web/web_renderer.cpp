#include "platform/web/web_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_layers.h"
#include "platform/image.h"
#include "platform/sprite_set.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/web/canvas_bridge.h"
#include "platform/web/canvas_glyph_metrics.h"

namespace vl::web {

namespace {

constexpr float kPi = 3.14159265358979f;
// Larger label bitmaps are not made (a runaway label would eat the memory).
constexpr int kMaxBitmapSide = 4096;
// Stands for "the label's own colour" in the layout, so that a colour change
// repaints the bitmap without laying the text out again.
constexpr Color kOwnColor{-1, -1, -1, 1};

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

}  // namespace

// From a node's own rectangle (origin at its centre, y down) to buffer pixels,
// as the canvas's transform matrix.
struct WebRenderer::Xform {
    float a, b, c, d, e, f;
    bool axisAligned;
    bool unscaled;
    void Apply() const { vl_canvas_transform(a, b, c, d, e, f); }
    Vec2 Px(float u, float v) const { return {a * u + c * v + e, b * u + d * v + f}; }
};

struct WebRenderer::CachedLabel {
    // What the layout was made from.
    std::string text;
    int size = 0;
    bool bold = false;
    Vec2 box;
    bool wrap = false;
    float spacing = 0;
    Text::HAlign h{};
    Text::VAlign v{};
    TextLayout layout;
    int maxSize = 0;
    // What the bitmap was painted with.
    int bitmap = 0;
    bool painted = false;
    float pxScale = 0;
    Color base;
    // The bitmap's rectangle in the label's units (origin at the centre, y down).
    float x0 = 0, y0 = 0, w = 0, h_ = 0;
    int pw = 0, ph = 0;
    long usedFrame = 0;

    ~CachedLabel() {
        if (bitmap) vl_label_free(bitmap);
    }
};

WebRenderer::WebRenderer() : spriteDir_(Resources::Root() + "/Sprites") {
    int w = 0, h = 0;
    vl_canvas_size(&w, &h);
    viewport_ = WebViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight);
}

WebRenderer::~WebRenderer() = default;

void WebRenderer::Render(const Node& root) {
    ++frame_;
    int w = 0, h = 0;
    vl_canvas_size(&w, &h);
    viewport_ = WebViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight);
    const Vec2 o = viewport_.origin(), sz = viewport_.size();
    vl_canvas_begin(o.x, o.y, sz.x, sz.y, background_.r, background_.g, background_.b);

    // Nothing is drawn outside the canvas, so the bars stay black.
    PxRect clip{o.x, o.y, o.x + sz.x, o.y + sz.y};
    vl_canvas_clip_push(clip.l, clip.t, clip.r - clip.l, clip.b - clip.t);
    for (const Node* top : TopLayers(root)) {
        float angle = 0;
        for (const Node* p = top->parent(); p; p = p->parent()) angle += p->localEulerAngles().z;
        DrawTree(*top, clip, angle);
    }
    vl_canvas_clip_pop();

    // Let go of the bitmaps of labels that were not drawn this frame.
    for (auto it = labels_.begin(); it != labels_.end();)
        it = it->second->usedFrame == frame_ ? std::next(it) : labels_.erase(it);
}

void WebRenderer::DrawTree(const Node& n, const PxRect& clip, float parentAngle) {
    if (!n.activeSelf()) return;
    const float angle = parentAngle + n.localEulerAngles().z;
    const Vec3 p = n.position(), s = n.lossyScale();
    const float rad = angle * kPi / 180, cs = std::cos(rad), sn = std::sin(rad);
    const float k = viewport_.scale();
    const Vec2 centre = viewport_.ToPixel({p.x, p.y});
    const Xform xf{k * cs * s.x, -k * sn * s.x, k * sn * s.y, k * cs * s.y, centre.x, centre.y,
                   std::fmod(angle, 360.0f) == 0, s.x == 1 && s.y == 1};

    for (const auto& c : n.components()) {
        if (auto* img = dynamic_cast<const Image*>(c.get()))
            DrawImage(*img, n, xf, clip);
        else if (auto* txt = dynamic_cast<const Text*>(c.get()))
            DrawText(*txt, n, xf);
    }
    if (n.childCount() == 0) return;

    if (!n.GetComponent<ScrollView>()) {
        for (int i = 0; i < n.childCount(); ++i) DrawTree(*n.child(i), clip, angle);
        return;
    }
    // The viewport in pixels (its bounding box when rotated), cut by the clip in force.
    const Vec2 hs = n.size() * 0.5f;
    const Vec2 q[4] = {xf.Px(-hs.x, -hs.y), xf.Px(hs.x, -hs.y), xf.Px(hs.x, hs.y), xf.Px(-hs.x, hs.y)};
    PxRect inner{std::max(clip.l, std::min({q[0].x, q[1].x, q[2].x, q[3].x})),
                 std::max(clip.t, std::min({q[0].y, q[1].y, q[2].y, q[3].y})),
                 std::min(clip.r, std::max({q[0].x, q[1].x, q[2].x, q[3].x})),
                 std::min(clip.b, std::max({q[0].y, q[1].y, q[2].y, q[3].y}))};
    if (inner.Empty()) return;  // nothing of the children shows
    vl_canvas_clip_push(inner.l, inner.t, inner.r - inner.l, inner.b - inner.t);
    for (int i = 0; i < n.childCount(); ++i) DrawTree(*n.child(i), inner, angle);
    vl_canvas_clip_pop();
}

void WebRenderer::DrawImage(const Image& img, const Node& n, const Xform& xf, const PxRect& clip) {
    const Color col = img.color();
    if (col.a <= 0) return;
    float fill = img.fillAmount();
    // A slider's "Fill" child shows the slider's value.
    if (n.name() == "Fill" && n.parent())
        if (auto* sl = n.parent()->GetComponent<Slider>()) fill = std::clamp(sl->value(), 0.0f, 1.0f);
    if (fill <= 0) return;

    const Vec2 hs = n.size() * 0.5f;
    const float left = -hs.x, top = -hs.y, w = n.size().x * fill, h = n.size().y;
    // Cull what lies wholly outside the clip.
    if (xf.axisAligned) {
        const Vec2 a = xf.Px(left, top), b = xf.Px(left + w, top + h);
        if (std::max(a.x, b.x) <= clip.l || std::min(a.x, b.x) >= clip.r || std::max(a.y, b.y) <= clip.t ||
            std::min(a.y, b.y) >= clip.b)
            return;
    }
    xf.Apply();
    if (!img.sprite().empty()) {
        const std::string file = "/" + img.sprite() + ".png";
        // A dense screen draws the 2x twin, which the page fetches when it is
        // first asked for; the 1x sprite stands in until it is decoded, and
        // for good where there is none.
        if (SpriteSet::HighDensity(viewport_.scale()) && !missingTwins_.count(img.sprite())) {
            const std::string twin = SpriteSet::HighDensityFolder(spriteDir_) + file;
            const int got = vl_canvas_sprite(twin.c_str(), fill, left, top, w, h, col.r, col.g, col.b, col.a);
            if (got > 0) return;
            if (got < 0) missingTwins_.insert(img.sprite());
        }
        const std::string path = spriteDir_ + file;
        const int got = vl_canvas_sprite(path.c_str(), fill, left, top, w, h, col.r, col.g, col.b, col.a);
        if (got == 0) return;  // being decoded; the page asks for a frame when it is ready
        if (got < 0) {
            if (!missingSprites_[path]) {
                missingSprites_[path] = true;
                Log::Error("sprite \"" + img.sprite() + "\" not found (" + path + "); drawing its colour instead");
            }
        } else {
            return;
        }
    }
    const float radius = std::min(img.cornerRadius(), std::min(w, h) / 2);
    if (radius > 0)
        vl_canvas_fill_round_rect(left, top, w, h, radius, col.r, col.g, col.b, col.a);
    else
        vl_canvas_fill_rect(left, top, w, h, col.r, col.g, col.b, col.a);
}

void WebRenderer::DrawText(const Text& t, const Node& n, const Xform& xf) {
    const Color base = t.color();
    if (base.a <= 0 || t.text().empty()) return;
    auto& slot = labels_[&t];
    if (!slot) slot = std::make_unique<CachedLabel>();
    CachedLabel& c = *slot;
    c.usedFrame = frame_;

    const Vec2 box = n.size();
    if (c.text != t.text() || c.size != t.fontSize() || c.bold != t.bold() || !(c.box == box) || c.wrap != t.wrap() ||
        c.spacing != t.lineSpacing() || c.h != t.hAlign() || c.v != t.vAlign() || c.layout.lines.empty()) {
        c.text = t.text();
        c.size = t.fontSize();
        c.bold = t.bold();
        c.box = box;
        c.wrap = t.wrap();
        c.spacing = t.lineSpacing();
        c.h = t.hAlign();
        c.v = t.vAlign();
        const TextBox tb{box.x, box.y, t.wrap(), t.lineSpacing(), ToAlign(t.hAlign()), ToAlign(t.vAlign())};
        c.layout = LayoutRichText(ParseRichText(t.text(), TextStyle{kOwnColor, t.bold(), t.fontSize()}),
                                  CanvasGlyphMetrics::Browser(), tb);
        c.maxSize = t.fontSize();
        for (const TextLine& line : c.layout.lines)
            for (const PlacedGlyph& g : line.glyphs) c.maxSize = std::max(c.maxSize, g.style.size);
        c.painted = false;
    }
    const Color rgb{base.r, base.g, base.b, 1};
    if (!c.painted || c.pxScale != viewport_.scale() || !(c.base == rgb)) Paint(c, rgb);
    if (!c.bitmap) return;

    if (xf.axisAligned && xf.unscaled) {
        // One bitmap pixel on one screen pixel: crisp text.
        const Vec2 p = xf.Px(c.x0, c.y0);
        vl_canvas_transform(1, 0, 0, 1, 0, 0);
        vl_label_draw(c.bitmap, std::round(p.x), std::round(p.y), static_cast<float>(c.pw), static_cast<float>(c.ph),
                      base.a);
        return;
    }
    xf.Apply();
    vl_label_draw(c.bitmap, c.x0, c.y0, c.w, c.h_, base.a);
}

void WebRenderer::Paint(CachedLabel& c, Color base) {
    c.painted = true;
    c.pxScale = viewport_.scale();
    c.base = base;
    if (c.bitmap) vl_label_free(c.bitmap);
    c.bitmap = 0;

    // The box, grown to whatever of the text runs out of it, and a margin for
    // the strokes that reach past a glyph's advance or the line's height.
    const float pad = static_cast<float>(c.maxSize) * 0.5f + 2;
    float l = 0, t = 0, r = c.box.x, b = c.box.y;
    bool any = false;
    for (const TextLine& line : c.layout.lines) {
        if (line.glyphs.empty()) continue;
        any = true;
        l = std::min(l, line.x);
        r = std::max(r, line.x + line.width);
        t = std::min(t, line.top);
        b = std::max(b, line.top + line.height);
    }
    if (!any) return;
    c.x0 = l - pad - c.box.x / 2;
    c.y0 = t - pad - c.box.y / 2;
    const float k = c.pxScale;
    c.pw = std::clamp(static_cast<int>(std::ceil((r - l + 2 * pad) * k)), 1, kMaxBitmapSide);
    c.ph = std::clamp(static_cast<int>(std::ceil((b - t + 2 * pad) * k)), 1, kMaxBitmapSide);
    c.w = static_cast<float>(c.pw) / k;
    c.h_ = static_cast<float>(c.ph) / k;

    c.bitmap = vl_label_create(c.pw, c.ph);
    ++bitmapsMade_;
    for (const TextLine& line : c.layout.lines)
        for (const PlacedGlyph& g : line.glyphs) {
            if (g.cp == U' ' || g.cp == U'\t') continue;
            const Color col = g.style.color.r < 0 ? Color(base.r, base.g, base.b, g.style.color.a) : g.style.color;
            const float x = (g.x - c.box.x / 2 - c.x0) * k;
            const float y = (g.baseline - c.box.y / 2 - c.y0) * k;
            vl_label_glyph(c.bitmap, x, y, static_cast<int>(g.cp), static_cast<float>(g.style.size) * k, g.style.bold ? 1 : 0,
                           col.r, col.g, col.b, col.a);
        }
}

}  // namespace vl::web

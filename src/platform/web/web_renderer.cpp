#include "platform/web/web_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_list_builder.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/sprite_set.h"
#include "platform/web/canvas_bridge.h"
#include "platform/web/canvas_glyph_metrics.h"

namespace vl::web {

namespace {

// Larger label bitmaps are not made (a runaway label would eat the memory).
constexpr int kMaxBitmapSide = 4096;

// The canvas's transform for a node's own units with y down (origin at its
// centre), as the bridge's drawing calls take them.
Affine YDown(const Affine& px) {
    return Affine{px.a, px.b, -px.c, -px.d, px.e, px.f};
}

void ApplyTransform(const Affine& m) {
    vl_canvas_transform(m.a, m.b, m.c, m.d, m.e, m.f);
}

}  // namespace

struct WebRenderer::Bitmap {
    int id = 0;
    long version = 0;  // of the layout it was painted from
    float pxScale = 0;
    Color base;
    // The bitmap's rectangle in the label's units (origin at the centre, y down).
    float x0 = 0, y0 = 0, w = 0, h = 0;
    int pw = 0, ph = 0;
    long usedFrame = 0;

    ~Bitmap() {
        if (id) vl_label_free(id);
    }
};

WebRenderer::WebRenderer() : spriteDir_(Resources::Root() + "/Sprites") {
    int w = 0, h = 0;
    vl_canvas_size(&w, &h);
    viewport_ = CanvasViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight);
}

WebRenderer::~WebRenderer() = default;

void WebRenderer::Render(const Node& root) {
    DrawListBuilder::Build(root, list_);
    Submit(list_);
}

void WebRenderer::Submit(const DrawList& list) {
    ++frame_;
    int w = 0, h = 0;
    vl_canvas_size(&w, &h);
    viewport_ = CanvasViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight);
    const Vec2 o = viewport_.origin(), sz = viewport_.size();
    vl_canvas_begin(o.x, o.y, sz.x, sz.y, background_.r, background_.g, background_.b);

    clips_.clear();
    for (const DrawCmd& c : list.cmds) {
        switch (c.kind) {
        case DrawCmd::Kind::ClipPush:
            clips_.push_back(&c);
            SetClip(&c);
            break;
        case DrawCmd::Kind::ClipPop:
            if (!clips_.empty()) clips_.pop_back();
            SetClip(clips_.empty() ? nullptr : clips_.back());
            break;
        case DrawCmd::Kind::Quad:
        case DrawCmd::Kind::RoundRect: DrawQuad(c); break;
        case DrawCmd::Kind::Label: DrawLabel(c); break;
        }
    }
    vl_canvas_end();

    layouts_.EndFrame();
    // Let go of the bitmaps of labels that were not drawn this frame.
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();)
        it = it->second->usedFrame == frame_ ? std::next(it) : bitmaps_.erase(it);
}

void WebRenderer::SetClip(const DrawCmd* push) {
    if (!push || push->unbounded) {
        vl_canvas_clip(0, 0, 0, 0, 0);
        return;
    }
    const Rect px = viewport_.ToPixelRect(push->rect);
    vl_canvas_clip(px.center.x - px.size.x / 2, px.center.y - px.size.y / 2, px.size.x, px.size.y, 1);
}

void WebRenderer::DrawQuad(const DrawCmd& c) {
    const Affine px = YDown(viewport_.ToPixels(c.xf));
    ApplyTransform(px);
    // The rectangle in the node's units, y down.
    const float left = c.rect.left(), top = -c.rect.top(), w = c.rect.size.x, h = c.rect.size.y;
    const Color col = c.color;
    if (!c.sprite.empty()) {
        const std::string file = "/" + std::string(c.sprite) + ".png", path = spriteDir_ + file;
        // Its size in buffer pixels, for the bridge to choose the smoothing.
        const float pw = std::hypot(px.a, px.b) * w, ph = std::hypot(px.c, px.d) * h;
        // A dense screen draws the 2x twin, which the page fetches when it is
        // first asked for; the 1x sprite stands in until it is decoded, and
        // for good where there is none.
        if (SpriteSet::HighDensity(viewport_.scale()) && !missingTwins_.count(file)) {
            const std::string twin = SpriteSet::HighDensityFolder(spriteDir_) + file;
            const int drawn = vl_canvas_sprite(twin.c_str(), c.fill, left, top, w, h, pw, ph, c.axisAligned ? 1 : 0,
                                               col.r, col.g, col.b, col.a);
            if (drawn > 0) return;
            if (drawn < 0) missingTwins_.insert(file);
        }
        const int got = vl_canvas_sprite(path.c_str(), c.fill, left, top, w, h, pw, ph, c.axisAligned ? 1 : 0, col.r,
                                         col.g, col.b, col.a);
        if (got == 0) return;  // being decoded; the page asks for a frame when it is ready
        if (got > 0) return;
        if (!missingSprites_[path]) {
            missingSprites_[path] = true;
            Log::Error("sprite \"" + std::string(c.sprite) + "\" not found (" + path + "); drawing its colour instead");
        }
    }
    if (c.radius > 0)
        vl_canvas_fill_round_rect(left, top, w, h, c.radius, col.r, col.g, col.b, col.a);
    else
        vl_canvas_fill_rect(left, top, w, h, col.r, col.g, col.b, col.a);
}

void WebRenderer::DrawLabel(const DrawCmd& c) {
    const LabelLayoutCache::Entry& e = layouts_.Get(c.label, c.key, 1, CanvasGlyphMetrics::Browser());
    auto& slot = bitmaps_[c.label];
    if (!slot) slot = std::make_unique<Bitmap>();
    Bitmap& b = *slot;
    b.usedFrame = frame_;
    const Color rgb{c.color.r, c.color.g, c.color.b, 1};
    if (b.version != e.version || b.pxScale != viewport_.scale() || !(b.base == rgb)) Paint(b, e, rgb);
    if (!b.id) return;

    const Affine px = YDown(viewport_.ToPixels(c.xf));
    if (c.axisAligned && c.unscaled) {
        // One bitmap pixel on one screen pixel: crisp text, and a plain copy.
        const Vec2 p = px.Apply({b.x0, b.y0});
        vl_canvas_transform(1, 0, 0, 1, 0, 0);
        vl_label_draw(b.id, std::round(p.x), std::round(p.y), static_cast<float>(b.pw), static_cast<float>(b.ph),
                      c.color.a, 0);
        return;
    }
    ApplyTransform(px);
    vl_label_draw(b.id, b.x0, b.y0, b.w, b.h, c.color.a, 1);
}

void WebRenderer::Paint(Bitmap& b, const LabelLayoutCache::Entry& e, Color base) {
    b.version = e.version;
    b.pxScale = viewport_.scale();
    b.base = base;
    if (b.id) vl_label_free(b.id);
    b.id = 0;

    // The box, grown to whatever of the text runs out of it, and a margin for
    // the strokes that reach past a glyph's advance or the line's height.
    const Vec2 box = e.key.box;
    const float pad = static_cast<float>(e.maxSize) * 0.5f + 2;
    float l = 0, t = 0, r = box.x, bt = box.y;
    bool any = false;
    for (const TextLine& line : e.layout.lines) {
        if (line.glyphs.empty()) continue;
        any = true;
        l = std::min(l, line.x);
        r = std::max(r, line.x + line.width);
        t = std::min(t, line.top);
        bt = std::max(bt, line.top + line.height);
    }
    if (!any) return;
    b.x0 = l - pad - box.x / 2;
    b.y0 = t - pad - box.y / 2;
    const float k = b.pxScale;
    b.pw = std::clamp(static_cast<int>(std::ceil((r - l + 2 * pad) * k)), 1, kMaxBitmapSide);
    b.ph = std::clamp(static_cast<int>(std::ceil((bt - t + 2 * pad) * k)), 1, kMaxBitmapSide);
    b.w = static_cast<float>(b.pw) / k;
    b.h = static_cast<float>(b.ph) / k;

    b.id = vl_label_create(b.pw, b.ph);
    ++bitmapsMade_;
    for (const TextLine& line : e.layout.lines)
        for (const PlacedGlyph& g : line.glyphs) {
            if (g.cp == U' ' || g.cp == U'\t') continue;
            const Color col = g.style.color.r < 0 ? Color(base.r, base.g, base.b, g.style.color.a) : g.style.color;
            const float x = (g.x - box.x / 2 - b.x0) * k;
            const float y = (g.baseline - box.y / 2 - b.y0) * k;
            vl_label_glyph(b.id, x, y, static_cast<int>(g.cp), static_cast<float>(g.style.size) * k, g.style.bold ? 1 : 0,
                           col.r, col.g, col.b, col.a);
        }
}

}  // namespace vl::web

#include "platform/web/web_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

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
        if (id) vl_bitmap_free(id);
    }
};

WebRenderer::SpriteCopy::~SpriteCopy() {
    if (id > 0) vl_bitmap_free(id);
}

std::size_t WebRenderer::CopyKeyHash::operator()(const CopyKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.path);
    for (const std::size_t v : {static_cast<std::size_t>(k.pw), static_cast<std::size_t>(k.ph),
                                static_cast<std::size_t>(k.fill * 65536), static_cast<std::size_t>(k.rgb),
                                static_cast<std::size_t>(k.flipX) * 2 + static_cast<std::size_t>(k.flipY)})
        h = h * 1000003u ^ v;
    return h;
}

WebRenderer::WebRenderer() : spriteDir_(Resources::Root() + "/Sprites") {
    int w = 0, h = 0;
    vl_canvas_size(&w, &h);
    viewport_ = CanvasViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight);
}

WebRenderer::~WebRenderer() = default;

void WebRenderer::Render(const Node& root) {
    int w = 0, h = 0;
    vl_canvas_size(&w, &h);
    // Backdrops reach into the spare space of a phone of another shape.
    DrawListBuilder::Options o;
    o.screen = CanvasViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight).Screen();
    DrawListBuilder::Build(root, list_, o);
    Submit(list_);
}

namespace {

// Changes over more of the buffer than this are drawn whole: one pass over
// everything costs less than many clipped ones.
constexpr float kMostOfTheScreen = 0.6f;
// More separate dirty boxes than this are merged.
constexpr size_t kMaxDirtyBoxes = 8;
// Antialiased edges reach a little past a shape's box.
constexpr float kEdge = 2;

bool Same(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
}

}  // namespace

bool WebRenderer::Sig::operator==(const Sig& o) const {
    return kind == o.kind && Same(xf, o.xf) && rect.center == o.rect.center && rect.size == o.rect.size &&
           color == o.color && fill == o.fill && radius == o.radius && sprite == o.sprite && bitmap == o.bitmap &&
           clip.l == o.clip.l && clip.t == o.clip.t && clip.r == o.clip.r && clip.b == o.clip.b && before == o.before;
}

void WebRenderer::Submit(const DrawList& list) {
    ++frame_;
    int w = 0, h = 0;
    vl_canvas_size(&w, &h);
    viewport_ = CanvasViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight);
    if (!(viewport_.pixelSize() == drawnViewport_.pixelSize())) redrawAll_ = true;  // a new buffer holds nothing
    drawnViewport_ = viewport_;
    twins_ = SpriteSet::HighDensity(viewport_.scale());
    // A picture came in: whatever stood in for it (nothing, or a 1x sprite
    // for its twin) is redrawn, and the copies are made again from it.
    if (const int epoch = vl_sprite_epoch(); epoch != spriteEpoch_) {
        spriteEpoch_ = epoch;
        copies_.clear();
        redrawAll_ = true;
    }

    Prepare(list);
    bool full = redrawAll_;
    redrawAll_ = false;

    // Boxes that overlap, or cost little more drawn as one, become one.
    for (bool merged = true; merged && !full;) {
        merged = false;
        for (size_t i = 0; i < dirty_.size() && !merged; ++i)
            for (size_t j = i + 1; j < dirty_.size() && !merged; ++j) {
                const Box& a = dirty_[i];
                const Box& b = dirty_[j];
                const Box u{std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
                const bool overlap = a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
                if (overlap || u.Area() <= 1.25f * (a.Area() + b.Area()) || dirty_.size() > kMaxDirtyBoxes) {
                    dirty_[i] = u;
                    dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
    // Whole pixels: what is cleared is exactly what the commands are tested
    // against, so that nothing touching a cleared edge pixel is left out.
    for (Box& d : dirty_) d = Box{std::floor(d.l), std::floor(d.t), std::ceil(d.r), std::ceil(d.b)};
    float area = 0;
    for (const Box& d : dirty_) area += d.Area();
    if (area > kMostOfTheScreen * static_cast<float>(w) * static_cast<float>(h)) full = true;

    if (full || !dirty_.empty()) {
        if (full) {
            ++fullFrames_;
        } else {
            ++partFrames_;
            for (const Box& d : dirty_) vl_canvas_dirty(d.l, d.t, d.r - d.l, d.b - d.t);
        }
        const Vec2 o = viewport_.origin(), sz = viewport_.size();
        vl_canvas_begin(o.x, o.y, sz.x, sz.y, background_.r, background_.g, background_.b, full ? 0 : 1);
        clips_.clear();
        // A clip is set only when something is drawn under it: a frame that
        // redraws one corner passes every other clip by.
        const DrawCmd* applied = nullptr;
        for (size_t i = 0; i < list.cmds.size(); ++i) {
            const DrawCmd& c = list.cmds[i];
            if (c.kind == DrawCmd::Kind::ClipPush) {
                clips_.push_back(&c);
                continue;
            }
            if (c.kind == DrawCmd::Kind::ClipPop) {
                if (!clips_.empty()) clips_.pop_back();
                continue;
            }
            const Box& box = prepared_[i].box;
            if (box.Empty()) continue;
            bool show = full;
            for (size_t k = 0; k < dirty_.size() && !show; ++k)
                show = box.l < dirty_[k].r && dirty_[k].l < box.r && box.t < dirty_[k].b && dirty_[k].t < box.b;
            if (!show) continue;
            const DrawCmd* want = clips_.empty() ? nullptr : clips_.back();
            if (want != applied) {
                SetClip(want);
                applied = want;
            }
            if (c.kind == DrawCmd::Kind::Label) {
                if (prepared_[i].bitmap) DrawLabel(c, *prepared_[i].bitmap);
            } else {
                DrawQuad(c, prepared_[i]);
            }
        }
        vl_canvas_end();
    } else {
        ++skippedFrames_;
    }

    layouts_.EndFrame();
    // Let go of the bitmaps of labels and the sprite copies that were not
    // drawn this frame.
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();)
        it = it->second->usedFrame == frame_ ? std::next(it) : bitmaps_.erase(it);
    for (auto it = copies_.begin(); it != copies_.end();)
        it = it->second->usedFrame == frame_ ? std::next(it) : copies_.erase(it);
}

std::string WebRenderer::SpritePath(std::string_view name, bool twin) const {
    return (twin ? SpriteSet::HighDensityFolder(spriteDir_) : spriteDir_) + "/" + std::string(name) + ".webp";
}

void WebRenderer::PrepareCopy(const DrawCmd& c, const Affine& m, Prepared& p) {
    // Only a sprite that is not turned: its transform scales (or mirrors) and moves.
    if (!c.axisAligned || std::abs(m.b) > 1e-4f || std::abs(m.c) > 1e-4f) return;
    const float x0 = m.e + m.a * c.rect.left(), x1 = m.e + m.a * c.rect.right();
    const float y0 = m.f - m.d * c.rect.top(), y1 = m.f - m.d * c.rect.bottom();
    const float l = std::min(x0, x1), t = std::min(y0, y1);
    const long pw = std::lround(std::abs(x1 - x0)), ph = std::lround(std::abs(y1 - y0));
    if (pw < 1 || ph < 1 || pw > kMaxBitmapSide || ph > kMaxBitmapSide) return;
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    CopyKey key{SpritePath(c.sprite, twins_), static_cast<int>(pw), static_cast<int>(ph), c.fill,
                byte(c.color.r) << 16 | byte(c.color.g) << 8 | byte(c.color.b), x1 < x0, y1 < y0};
    auto& slot = copies_[key];
    if (!slot) {
        slot = std::make_unique<SpriteCopy>();
        slot->seenFrame = frame_;
    }
    SpriteCopy& k = *slot;
    k.usedFrame = frame_;
    // Made the second frame it is drawn the same: a sprite being scaled
    // in is resampled as it goes, not copied at every step.
    if (k.id == 0 && k.seenFrame < frame_)
        k.id = vl_sprite_bake(key.path.c_str(), c.fill, key.pw, key.ph, key.flipX ? 1 : 0, key.flipY ? 1 : 0, c.color.r,
                              c.color.g, c.color.b);
    p.copy = &k;
    p.x = std::round(l);
    p.y = std::round(t);
    p.pw = key.pw;
    p.ph = key.ph;
}

void WebRenderer::Prepare(const DrawList& list) {
    prepared_.assign(list.cmds.size(), Prepared{});
    dirty_.clear();
    const Vec2 px = viewport_.pixelSize();
    const Box screen{0, 0, px.x, px.y};
    auto cut = [](Box a, const Box& b) {
        return Box{std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
    };
    auto around = [](const Affine& m, float l, float t, float r, float b) {
        const Vec2 p[4] = {m.Apply({l, t}), m.Apply({r, t}), m.Apply({r, b}), m.Apply({l, b})};
        return Box{std::min({p[0].x, p[1].x, p[2].x, p[3].x}) - kEdge, std::min({p[0].y, p[1].y, p[2].y, p[3].y}) - kEdge,
                   std::max({p[0].x, p[1].x, p[2].x, p[3].x}) + kEdge, std::max({p[0].y, p[1].y, p[2].y, p[3].y}) + kEdge};
    };
    auto dirty = [this](const Box& b) {
        if (!b.Empty()) dirty_.push_back(b);
    };

    std::vector<Box> clips;
    Box clip = screen;
    std::uint64_t before = 0;
    NodeId lastNode;
    std::uint64_t ordinal = 0;
    for (size_t i = 0; i < list.cmds.size(); ++i) {
        const DrawCmd& c = list.cmds[i];
        if (c.kind == DrawCmd::Kind::ClipPush) {
            clips.push_back(clip);
            if (c.unbounded) {
                clip = screen;
            } else {
                const Rect r = viewport_.ToPixelRect(c.rect);
                clip = cut(Box{std::round(r.center.x - r.size.x / 2), std::round(r.center.y - r.size.y / 2),
                               std::round(r.center.x + r.size.x / 2), std::round(r.center.y + r.size.y / 2)},
                           screen);
            }
            continue;
        }
        if (c.kind == DrawCmd::Kind::ClipPop) {
            if (!clips.empty()) {
                clip = clips.back();
                clips.pop_back();
            }
            continue;
        }
        Sig sig;
        sig.kind = c.kind;
        sig.xf = c.xf;
        sig.rect = c.rect;
        sig.color = c.color;
        sig.fill = c.fill;
        sig.radius = c.radius;
        sig.sprite = c.sprite.empty() ? 0 : std::hash<std::string_view>{}(c.sprite);
        sig.clip = clip;
        sig.before = before;

        const Affine m = YDown(viewport_.ToPixels(c.xf));
        Box box;
        if (c.kind == DrawCmd::Kind::Label) {
            const LabelLayoutCache::Entry& e = layouts_.Get(c.label, c.key, 1, CanvasGlyphMetrics::Browser());
            auto& slot = bitmaps_[c.label];
            if (!slot) slot = std::make_unique<Bitmap>();
            Bitmap& b = *slot;
            b.usedFrame = frame_;
            const Color rgb{c.color.r, c.color.g, c.color.b, 1};
            if (b.version != e.version || b.pxScale != viewport_.scale() || !(b.base == rgb)) Paint(b, e, rgb);
            sig.bitmap = b.id;
            prepared_[i].bitmap = &b;
            if (b.id) box = around(m, b.x0, b.y0, b.x0 + b.w, b.y0 + b.h);
        } else {
            box = around(m, c.rect.left(), -c.rect.top(), c.rect.right(), -c.rect.bottom());
            if (!c.sprite.empty()) {
                PrepareCopy(c, m, prepared_[i]);
                if (prepared_[i].copy && prepared_[i].copy->id > 0) sig.bitmap = prepared_[i].copy->id;
            }
        }
        box = cut(box, clip);
        prepared_[i].box = box;

        ordinal = c.node == lastNode ? ordinal + 1 : 0;
        lastNode = c.node;
        const std::uint64_t key = (c.node.serial << 4) | (ordinal & 15);
        before = key;
        auto [it, isNew] = drawn_.try_emplace(key, Drawn{sig, box, frame_});
        if (isNew) {
            dirty(box);
            continue;
        }
        Drawn& d = it->second;
        if (!(d.sig == sig)) {
            dirty(d.box);
            dirty(box);
            d.sig = sig;
            d.box = box;
        }
        d.frame = frame_;
    }
    // What was drawn last frame and is not any more.
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        dirty(it->second.box);
        it = drawn_.erase(it);
    }
}

void WebRenderer::SetClip(const DrawCmd* push) {
    if (!push || push->unbounded) {
        vl_canvas_clip(0, 0, 0, 0, 0);
        return;
    }
    const Rect px = viewport_.ToPixelRect(push->rect);
    // Whole pixels, as the window's clip: a clip edge through the middle of
    // a pixel is antialiased, which costs more and does not come out the same
    // when the clip is cut again by a frame's changed boxes.
    const float l = std::round(px.center.x - px.size.x / 2), t = std::round(px.center.y - px.size.y / 2);
    const float r = std::round(px.center.x + px.size.x / 2), b = std::round(px.center.y + px.size.y / 2);
    vl_canvas_clip(l, t, std::max(0.0f, r - l), std::max(0.0f, b - t), 1);
}

void WebRenderer::DrawQuad(const DrawCmd& c, const Prepared& p) {
    if (p.copy && p.copy->id > 0) {
        vl_canvas_transform(1, 0, 0, 1, 0, 0);
        vl_bitmap_draw(p.copy->id, p.x, p.y, static_cast<float>(p.pw), static_cast<float>(p.ph), c.color.a, 0);
        return;
    }
    const Affine px = YDown(viewport_.ToPixels(c.xf));
    ApplyTransform(px);
    // The rectangle in the node's units, y down.
    const float left = c.rect.left(), top = -c.rect.top(), w = c.rect.size.x, h = c.rect.size.y;
    const Color col = c.color;
    if (!c.sprite.empty()) {
        // Its size in buffer pixels, for the bridge to choose the smoothing.
        const float pw = std::hypot(px.a, px.b) * w, ph = std::hypot(px.c, px.d) * h;
        const auto draw = [&](const std::string& path) {
            return vl_canvas_sprite(path.c_str(), c.fill, left, top, w, h, pw, ph, c.axisAligned ? 1 : 0, col.r, col.g,
                                    col.b, col.a);
        };
        const std::string path = SpritePath(c.sprite, false);
        int got = twins_ ? draw(SpritePath(c.sprite, true)) : -1;
        if (got != 1) got = draw(path);
        if (got == 0) {
            // Being decoded; the page asks for a frame when it is ready, and
            // that frame draws everything.
            redrawAll_ = true;
            return;
        }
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

void WebRenderer::DrawLabel(const DrawCmd& c, const Bitmap& b) {
    if (!b.id) return;
    const Affine px = YDown(viewport_.ToPixels(c.xf));
    if (c.axisAligned && c.unscaled) {
        // One bitmap pixel on one screen pixel: crisp text, and a plain copy.
        const Vec2 p = px.Apply({b.x0, b.y0});
        vl_canvas_transform(1, 0, 0, 1, 0, 0);
        vl_bitmap_draw(b.id, std::round(p.x), std::round(p.y), static_cast<float>(b.pw), static_cast<float>(b.ph),
                      c.color.a, 0);
        return;
    }
    ApplyTransform(px);
    vl_bitmap_draw(b.id, b.x0, b.y0, b.w, b.h, c.color.a, 1);
}

void WebRenderer::Paint(Bitmap& b, const LabelLayoutCache::Entry& e, Color base) {
    b.version = e.version;
    b.pxScale = viewport_.scale();
    b.base = base;
    if (b.id) vl_bitmap_free(b.id);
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
    glyphs_.clear();
    for (const TextLine& line : e.layout.lines)
        for (const PlacedGlyph& g : line.glyphs) {
            if (g.cp == U' ' || g.cp == U'\t') continue;
            const Color col = g.style.color.r < 0 ? Color(base.r, base.g, base.b, g.style.color.a) : g.style.color;
            const float x = (g.x - box.x / 2 - b.x0) * k;
            const float y = (g.baseline - box.y / 2 - b.y0) * k;
            glyphs_.insert(glyphs_.end(), {x, y, static_cast<float>(g.cp), static_cast<float>(g.style.size) * k,
                                           g.style.bold ? 1.0f : 0.0f, col.r, col.g, col.b, col.a});
        }
    vl_label_glyphs(b.id, glyphs_.data(), static_cast<int>(glyphs_.size()) / kLabelGlyphFloats);
}

}  // namespace vl::web

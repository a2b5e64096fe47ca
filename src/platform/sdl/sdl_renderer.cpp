#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include "platform/sdl/png_file.h"
#include <algorithm>
#include <cmath>

#include "platform/draw_layers.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/text.h"

namespace vl::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Stands for "the label's own colour" in cached layouts, so that a colour
// tween on a label does not force a new layout every frame.
constexpr Color kOwnColor{-1, -1, -1, 1};

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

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

// The atlas answering in canvas units: glyphs are rasterised at the pixel
// size the canvas scale asks for, so text stays sharp in any window.
struct AtlasMetrics : GlyphMetrics {
    GlyphAtlas& atlas;
    float pxScale;
    AtlasMetrics(GlyphAtlas& a, float s) : atlas(a), pxScale(s) {}
    int Px(int size) const { return std::clamp(static_cast<int>(std::lround(size * pxScale)), 1, GlyphAtlas::kMaxPixelSize); }
    float Advance(char32_t cp, int size, bool bold) override { return atlas.Get(bold, Px(size), cp).advance / pxScale; }
    float LineHeight(int size, bool bold) override { return atlas.Metrics(bold, Px(size)).height / pxScale; }
    float Ascent(int size, bool bold) override { return atlas.Metrics(bold, Px(size)).ascent / pxScale; }
};

}  // namespace

// From a node's own units (origin at its centre, y up) to pixels.
struct SdlRenderer::Xform {
    const CanvasViewport* vp;
    Vec2 centre;     // canvas
    float sx, sy;    // world scale
    float cosA, sinA;
    bool axisAligned;  // no rotation: pixel-snapping is safe
    Vec2 Px(float dx, float dy) const {
        float x = dx * sx, y = dy * sy;
        Vec2 c{centre.x + x * cosA - y * sinA, centre.y + x * sinA + y * cosA};
        return vp->ToPixel(c);
    }
};

struct SdlRenderer::Clip {
    bool on = false;
    SDL_Rect rect{0, 0, 0, 0};
};

struct SdlRenderer::CachedLayout {
    std::string text;
    int size = 0;
    bool bold = false;
    Vec2 box;
    bool wrap = false;
    float spacing = 0;
    Text::HAlign h{};
    Text::VAlign v{};
    float pxScale = 0;
    long usedFrame = 0;
    TextLayout layout;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FontSet& fonts)
    : r_(renderer), atlas_(renderer, fonts), spriteDir_(Resources::Root() + "/Sprites") {}

SdlRenderer::~SdlRenderer() {
    for (auto& [name, tex] : sprites_)
        if (tex) SDL_DestroyTexture(tex);
}

void SdlRenderer::Render(const Node& root) {
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    viewport_ = CanvasViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight);

    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_Color bg = ToSdl(background_);
    SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
    SDL_FRect canvas{viewport_.origin().x, viewport_.origin().y, viewport_.size().x, viewport_.size().y};
    SDL_RenderFillRectF(r_, &canvas);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);

    // Nothing is drawn outside the canvas, so the bars stay black.
    Clip clip;
    clip.on = true;
    clip.rect = SDL_Rect{static_cast<int>(std::lround(canvas.x)), static_cast<int>(std::lround(canvas.y)),
                         static_cast<int>(std::lround(canvas.w)), static_cast<int>(std::lround(canvas.h))};
    for (const Node* top : TopLayers(root)) {
        float angle = 0;
        for (const Node* p = top->parent(); p; p = p->parent()) angle += p->localEulerAngles().z;
        DrawTree(*top, clip, angle);
    }
    ApplyClip(clip);
    DrawOverlay();
    SDL_RenderSetClipRect(r_, nullptr);

    // Forget the layouts of labels that were not drawn this frame.
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = it->second->usedFrame == frame_ ? std::next(it) : layouts_.erase(it);
}

void SdlRenderer::ApplyClip(const Clip& clip) {
    if (clip.on)
        SDL_RenderSetClipRect(r_, &clip.rect);
    else
        SDL_RenderSetClipRect(r_, nullptr);
}

void SdlRenderer::DrawTree(const Node& n, const Clip& clip, float parentAngle) {
    if (!n.activeSelf()) return;
    const float angle = parentAngle + n.localEulerAngles().z;
    Vec3 p = n.position(), s = n.lossyScale();
    const float rad = angle * kPi / 180;
    Xform xf{&viewport_, {p.x, p.y}, s.x, s.y, std::cos(rad), std::sin(rad), std::fmod(angle, 360.0f) == 0};

    for (const auto& c : n.components()) {
        if (auto* img = dynamic_cast<const Image*>(c.get()))
            DrawImage(*img, n, xf, clip);
        else if (auto* txt = dynamic_cast<const Text*>(c.get()))
            DrawText(*txt, n, xf, clip);
    }
    if (n.childCount() == 0) return;

    Clip inner = clip;
    if (n.GetComponent<ScrollView>()) {
        // The viewport in pixels (its bounding box when rotated), cut by the clip in force.
        Vec2 hs = n.size() * 0.5f;
        Vec2 a = xf.Px(-hs.x, hs.y), b = xf.Px(hs.x, -hs.y), c = xf.Px(hs.x, hs.y), d = xf.Px(-hs.x, -hs.y);
        float l = std::min({a.x, b.x, c.x, d.x}), r = std::max({a.x, b.x, c.x, d.x});
        float t = std::min({a.y, b.y, c.y, d.y}), bt = std::max({a.y, b.y, c.y, d.y});
        SDL_Rect mine{static_cast<int>(std::lround(l)), static_cast<int>(std::lround(t)),
                      static_cast<int>(std::lround(r)) - static_cast<int>(std::lround(l)),
                      static_cast<int>(std::lround(bt)) - static_cast<int>(std::lround(t))};
        if (clip.on) {
            SDL_Rect out;
            if (!SDL_IntersectRect(&clip.rect, &mine, &out)) return;  // nothing of the children shows
            inner.rect = out;
        } else {
            if (mine.w <= 0 || mine.h <= 0) return;
            inner.rect = mine;
        }
        inner.on = true;
    }
    for (int i = 0; i < n.childCount(); ++i) DrawTree(*n.child(i), inner, angle);
}

void SdlRenderer::Geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (v.empty()) return;
    SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

SDL_Texture* SdlRenderer::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    std::string path = spriteDir_ + "/" + name + ".png";
    std::string why;
    SDL_Texture* tex = PngFile::LoadTexture(r_, path, &why);
    if (tex) {
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
        Log::Error("sprite \"" + name + "\" not found (" + path + ": " + why + "); drawing its colour instead");
    }
    sprites_.emplace(name, tex);
    return tex;
}

void SdlRenderer::DrawImage(const Image& img, const Node& n, const Xform& xf, const Clip& clip) {
    Color col = img.color();
    if (col.a <= 0) return;
    float fill = img.fillAmount();
    // A slider's "Fill" child shows the slider's value.
    if (n.name() == "Fill" && n.parent())
        if (auto* sl = n.parent()->GetComponent<Slider>()) fill = std::clamp(sl->value(), 0.0f, 1.0f);
    if (fill <= 0) return;

    const Vec2 hs = n.size() * 0.5f;
    const float left = -hs.x, right = -hs.x + n.size().x * fill, top = hs.y, bottom = -hs.y;
    // Cull what lies wholly outside the clip.
    if (clip.on && xf.axisAligned) {
        Vec2 a = xf.Px(left, top), b = xf.Px(right, bottom);
        float l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, b.y), bt = std::max(a.y, b.y);
        if (r <= clip.rect.x || l >= clip.rect.x + clip.rect.w || bt <= clip.rect.y || t >= clip.rect.y + clip.rect.h)
            return;
    }
    ApplyClip(clip);
    const SDL_Color c = ToSdl(col);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto vert = [&](float dx, float dy, float u, float w) {
        Vec2 p = xf.Px(dx, dy);
        v.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{u, w}});
    };

    SDL_Texture* tex = img.sprite().empty() ? nullptr : Sprite(img.sprite());
    float radius = std::min(img.cornerRadius(), std::min(right - left, top - bottom) / 2);
    if (tex || radius <= 0) {
        vert(left, top, 0, 0);
        vert(right, top, fill, 0);
        vert(right, bottom, fill, 1);
        vert(left, bottom, 0, 1);
        idx = {0, 1, 2, 0, 2, 3};
        Geometry(tex, v, idx);
        return;
    }
    // Rounded rectangle: a fan from the centre over the four corner arcs.
    float pxRadius = radius * std::min(std::abs(xf.sx), std::abs(xf.sy)) * viewport_.scale();
    int seg = std::clamp(static_cast<int>(pxRadius / 2), 3, 16);
    vert((left + right) / 2, (top + bottom) / 2, 0, 0);
    struct Corner {
        float cx, cy, start;
    } corners[4] = {{right - radius, top - radius, 0},
                    {left + radius, top - radius, 90},
                    {left + radius, bottom + radius, 180},
                    {right - radius, bottom + radius, 270}};
    for (const Corner& k : corners)
        for (int i = 0; i <= seg; ++i) {
            float a = (k.start + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) * kPi / 180;
            vert(k.cx + radius * std::cos(a), k.cy + radius * std::sin(a), 0, 0);
        }
    int ring = static_cast<int>(v.size()) - 1;
    for (int i = 0; i < ring; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        idx.push_back(1 + (i + 1) % ring);
    }
    Geometry(nullptr, v, idx);
}

const TextLayout& SdlRenderer::LayoutFor(const Text& t, Vec2 box) {
    auto& slot = layouts_[&t];
    if (!slot) slot = std::make_unique<CachedLayout>();
    CachedLayout& c = *slot;
    const float pxScale = viewport_.scale();
    if (c.pxScale != pxScale || c.text != t.text() || c.size != t.fontSize() || c.bold != t.bold() || !(c.box == box) ||
        c.wrap != t.wrap() || c.spacing != t.lineSpacing() || c.h != t.hAlign() || c.v != t.vAlign()) {
        c.text = t.text();
        c.size = t.fontSize();
        c.bold = t.bold();
        c.box = box;
        c.wrap = t.wrap();
        c.spacing = t.lineSpacing();
        c.h = t.hAlign();
        c.v = t.vAlign();
        c.pxScale = pxScale;
        AtlasMetrics m(atlas_, pxScale);
        TextBox tb{box.x, box.y, t.wrap(), t.lineSpacing(), ToAlign(t.hAlign()), ToAlign(t.vAlign())};
        c.layout = LayoutRichText(ParseRichText(t.text(), TextStyle{kOwnColor, t.bold(), t.fontSize()}), m, tb);
    }
    c.usedFrame = frame_;
    return c.layout;
}

void SdlRenderer::DrawText(const Text& t, const Node& n, const Xform& xf, const Clip& clip) {
    Color base = t.color();
    if (base.a <= 0 || t.text().empty()) return;
    const TextLayout& layout = LayoutFor(t, n.size());
    ApplyClip(clip);
    DrawLayout(layout, n.size(), base, xf);
}

void SdlRenderer::DrawLayout(const TextLayout& layout, Vec2 box, Color base, const Xform& xf) {
    const float pxScale = viewport_.scale();
    AtlasMetrics m(atlas_, pxScale);
    // Unscaled, unrotated labels snap each glyph to whole pixels: crisp text.
    const bool snap = xf.axisAligned && xf.sx == 1 && xf.sy == 1;
    std::map<int, std::pair<std::vector<SDL_Vertex>, std::vector<int>>> batches;
    for (const TextLine& line : layout.lines)
        for (const PlacedGlyph& pg : line.glyphs) {
            if (pg.cp == U' ' || pg.cp == U'\t') continue;
            const GlyphAtlas::Glyph& g = atlas_.Get(pg.style.bold, m.Px(pg.style.size), pg.cp);
            if (g.page < 0) continue;
            Color col = pg.style.color.r < 0 ? Color(base.r, base.g, base.b, 1) : pg.style.color;
            col.a *= base.a;
            const SDL_Color c = ToSdl(col);
            // The bitmap's corners in the label's units (origin at its centre, y up).
            float gx = pg.x + static_cast<float>(g.left) / pxScale - box.x / 2;
            float gy = box.y / 2 - (pg.baseline - static_cast<float>(g.top) / pxScale);
            float gw = static_cast<float>(g.w) / pxScale, gh = static_cast<float>(g.h) / pxScale;
            Vec2 p0 = xf.Px(gx, gy), p1 = xf.Px(gx + gw, gy), p2 = xf.Px(gx + gw, gy - gh), p3 = xf.Px(gx, gy - gh);
            if (snap) {
                p0 = {std::round(p0.x), std::round(p0.y)};
                p1 = {p0.x + static_cast<float>(g.w), p0.y};
                p2 = {p1.x, p0.y + static_cast<float>(g.h)};
                p3 = {p0.x, p2.y};
            }
            const float page = static_cast<float>(atlas_.pageSize());
            float u0 = static_cast<float>(g.x) / page, u1 = static_cast<float>(g.x + g.w) / page;
            float v0 = static_cast<float>(g.y) / page, v1 = static_cast<float>(g.y + g.h) / page;
            auto& [verts, idx] = batches[g.page];
            int b = static_cast<int>(verts.size());
            verts.push_back(SDL_Vertex{SDL_FPoint{p0.x, p0.y}, c, SDL_FPoint{u0, v0}});
            verts.push_back(SDL_Vertex{SDL_FPoint{p1.x, p1.y}, c, SDL_FPoint{u1, v0}});
            verts.push_back(SDL_Vertex{SDL_FPoint{p2.x, p2.y}, c, SDL_FPoint{u1, v1}});
            verts.push_back(SDL_Vertex{SDL_FPoint{p3.x, p3.y}, c, SDL_FPoint{u0, v1}});
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(b + k);
        }
    for (auto& [page, batch] : batches) Geometry(atlas_.page(page), batch.first, batch.second);
}

void SdlRenderer::DrawOverlay() {
    if (!overlay_) return;
    constexpr float kH = 64;
    const float w = Engine::kCanvasWidth;
    Xform xf{&viewport_, {0, Engine::kCanvasHeight / 2 - kH / 2}, 1, 1, 1, 0, true};
    const SDL_Color bar = ToSdl(Color(0, 0, 0, 0.8f));
    std::vector<SDL_Vertex> v;
    for (auto [dx, dy] : {std::pair{-w / 2, kH / 2}, {w / 2, kH / 2}, {w / 2, -kH / 2}, {-w / 2, -kH / 2}}) {
        Vec2 p = xf.Px(dx, dy);
        v.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, bar, SDL_FPoint{0, 0}});
    }
    Geometry(nullptr, v, {0, 1, 2, 0, 2, 3});
    // Typed text is shown as typed: no markup.
    std::vector<RichRun> runs{RichRun{DecodeUtf8("> " + *overlay_ + "_"), TextStyle{Color(0.6f, 1, 0.6f, 1), false, 28}}};
    AtlasMetrics m(atlas_, viewport_.scale());
    const Vec2 box{w - 32, kH};
    TextLayout layout = LayoutRichText(runs, m, TextBox{box.x, box.y, false, 1, TextHAlign::Left, TextVAlign::Middle});
    DrawLayout(layout, box, Color::White(), xf);
}

}  // namespace vl::sdl

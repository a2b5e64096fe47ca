/*
 * Turns a scene into SDL draw calls. Render flattens the node tree into list_, and Submit walks
 * the commands in order, mapping canvas units to drawable pixels through viewport_. Quads and
 * glyphs end as triangles in Geometry, with textures from the sprite cache or the atlas pages.
 * Submit sets viewport_ first, and clipping, sprite choice and text all depend on it, so those
 * helpers belong inside a Submit. With skipUnchanged_ set, a frame whose list and output size
 * match the remembered ones is not submitted, and drew_ records which happened.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include "platform/sdl/png_file.h"
#include "platform/sprite_set.h"
#include <algorithm>
#include <cmath>

#include "platform/draw_list_builder.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/resources.h"
#include "platform/utf8.h"

namespace vl::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(Color c) {
    // Clamped first, since a value outside 0..1 would not fit a Uint8. Rounding makes 0.5 into
    // 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The atlas answering in canvas units: glyphs are rasterised at the pixel
// size the canvas scale asks for, so text stays sharp in any window.
struct AtlasMetrics : GlyphMetrics {
    GlyphAtlas& atlas;
    float pxScale;
    AtlasMetrics(GlyphAtlas& a, float s) : atlas(a), pxScale(s) {}
    // Bitmaps exist only at whole pixel sizes from 1 up: size 28 at scale 1.5 asks for 42. The
    // methods below divide by pxScale to return to canvas units, so layout uses the widths of the
    // bitmaps really drawn.
    int Px(int size) const { return std::clamp(static_cast<int>(std::lround(size * pxScale)), 1, GlyphAtlas::kMaxPixelSize); }
    float Advance(char32_t cp, int size, bool bold) override { return atlas.Get(bold, Px(size), cp).advance / pxScale; }
    float LineHeight(int size, bool bold) override { return atlas.Metrics(bold, Px(size)).height / pxScale; }
    float Ascent(int size, bool bold) override { return atlas.Metrics(bold, Px(size)).ascent / pxScale; }
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FontSet& fonts)
    : r_(renderer), atlas_(renderer, fonts), spriteDir_(Resources::Root() + "/Sprites") {}

// Sprite stores null for a picture that would not load. The SDL renderer is not owned here and has
// to outlive this object, as destroying it would free these textures first.
SdlRenderer::~SdlRenderer() {
    for (auto& [name, tex] : sprites_)
        if (tex) SDL_DestroyTexture(tex);
}

void SdlRenderer::Render(const Node& root) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    // Backdrops reach into the bars of a window of another shape.
    DrawListBuilder::Options o;
    // Uses a viewport of its own because viewport_ still holds the size of the last Submit.
    o.screen = CanvasViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight).Screen();
    DrawListBuilder::Build(root, list_, o);
    if (skipUnchanged_) {
        // The size is compared too: an equal list lands on other pixels once the window is
        // resized.
        if (w == memoW_ && h == memoH_ && memo_.Same(list_)) {
            drew_ = false;
            return;
        }
        memo_.Remember(list_);
        memoW_ = w;
        memoH_ = h;
    }
    Submit(list_);
    drew_ = true;
}

void SdlRenderer::Submit(const DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    viewport_ = CanvasViewport(w, h, Engine::kCanvasWidth, Engine::kCanvasHeight);

    // The background fill obeys the clip rectangle, so one left set would cut it.
    SDL_RenderSetClipRect(r_, nullptr);
    // With blending off, the clear paints the bars black and the fill then replaces the canvas
    // area outright. Blending comes back on for the scene.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    SDL_Color bg = ToSdl(background_);
    SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
    SDL_FRect canvas{viewport_.origin().x, viewport_.origin().y, viewport_.size().x, viewport_.size().y};
    SDL_RenderFillRectF(r_, &canvas);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);

    clips_.clear();
    AtlasMetrics metrics(atlas_, viewport_.scale());
    for (const DrawCmd& c : list.cmds) {
        switch (c.kind) {
        case DrawCmd::Kind::ClipPush:
            // A push replaces the active clip and is not intersected with the one beneath, so a
            // nested command must carry a rectangle already cut to its parent's.
            clips_.push_back(PixelClip(c));
            ApplyClip(clips_.back());
            break;
        case DrawCmd::Kind::ClipPop:
            // A pop without a push is ignored. After the outermost pop a default Clip turns
            // clipping off.
            if (!clips_.empty()) clips_.pop_back();
            ApplyClip(clips_.empty() ? Clip{} : clips_.back());
            break;
        case DrawCmd::Kind::Quad:
        case DrawCmd::Kind::RoundRect: DrawQuad(c); break;
        case DrawCmd::Kind::Label: {
            // The scale is passed along with the key because advances come from bitmaps of whole
            // pixel sizes: a layout made at one scale does not fit another.
            const auto& e = labels_.Get(c.label, c.key, viewport_.scale(), metrics);
            // Unscaled, unrotated labels snap each glyph to whole pixels: crisp text.
            DrawLayout(e.layout, c.key.box, c.color, c.xf, c.axisAligned && c.unscaled);
            break;
        }
        }
    }
    // The console line is cut at the canvas's edges like the scene.
    DrawCmd box;
    box.rect = Rect{{0, 0}, {Engine::kCanvasWidth, Engine::kCanvasHeight}};
    ApplyClip(PixelClip(box));
    DrawOverlay();
    SDL_RenderSetClipRect(r_, nullptr);
    labels_.EndFrame();
}

SdlRenderer::Clip SdlRenderer::PixelClip(const DrawCmd& push) const {
    if (push.unbounded) return Clip{};
    const Rect px = viewport_.ToPixelRect(push.rect);
    // Edges are rounded, not origin and size, so two clips sharing an edge meet on the same pixel.
    // Edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding the width of 10.2
    // would give 10.
    const int l = static_cast<int>(std::lround(px.center.x - px.size.x / 2));
    const int t = static_cast<int>(std::lround(px.center.y - px.size.y / 2));
    const int r = static_cast<int>(std::lround(px.center.x + px.size.x / 2));
    const int b = static_cast<int>(std::lround(px.center.y + px.size.y / 2));
    return Clip{true, l, t, std::max(0, r - l), std::max(0, b - t)};
}

void SdlRenderer::ApplyClip(const Clip& clip) {
    if (clip.on) {
        const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(r_, &r);
    } else {
        SDL_RenderSetClipRect(r_, nullptr);
    }
}

// A null texture draws the plain vertex colours. idx holds three entries per triangle.
void SdlRenderer::Geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (v.empty()) return;
    SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

SDL_Texture* SdlRenderer::Sprite(std::string_view name) {
    // A window moved to a screen of another density draws the other set.
    const bool hd = SpriteSet::HighDensity(viewport_.scale());
    // The cache holds one density at a time. A change empties it, null entries included, so
    // sprites that failed before are tried again.
    if (hd != spritesHd_) {
        for (auto& [n, tex] : sprites_)
            if (tex) SDL_DestroyTexture(tex);
        sprites_.clear();
        spritesHd_ = hd;
    }
    auto it = sprites_.find(name);
    // The hit may be null, a failure remembered so that the file is not tried, nor the error
    // logged, on every frame.
    if (it != sprites_.end()) return it->second;
    const std::string file = "/" + std::string(name) + ".png", path = spriteDir_ + file;
    // Filled only by the 1x attempt: a missing 2x file is no error.
    std::string why;
    SDL_Texture* tex = nullptr;
    // A sprite without its 2x twin (a folder of test pictures) draws its 1x one.
    if (hd) tex = PngFile::LoadTexture(r_, SpriteSet::HighDensityFolder(spriteDir_) + file, nullptr);
    if (!tex) tex = PngFile::LoadTexture(r_, path, &why);
    if (tex) {
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
        Log::Error("sprite \"" + std::string(name) + "\" not found (" + path + ": " + why + "); drawing its colour instead");
    }
    sprites_.emplace(std::string(name), tex);
    return tex;
}

void SdlRenderer::DrawQuad(const DrawCmd& c) {
    const SDL_Color col = ToSdl(c.color);
    const float left = c.rect.left(), right = c.rect.right(), top = c.rect.top(), bottom = c.rect.bottom();
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto vert = [&](float dx, float dy, float u, float w) {
        Vec2 p = Px(c.xf, dx, dy);
        v.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, col, SDL_FPoint{u, w}});
    };

    SDL_Texture* tex = c.sprite.empty() ? nullptr : Sprite(c.sprite);
    // A sprite that loaded is drawn as a plain quad even if a radius is set; the radius counts
    // only without a texture.
    if (tex || c.radius <= 0) {
        vert(left, top, 0, 0);
        // fill is the texture coordinate at the right edge: at 0.5 the left half of the picture
        // covers the whole of c.rect. A bar that should be cut and not stretched therefore needs a
        // rect narrowed to match.
        vert(right, top, c.fill, 0);
        vert(right, bottom, c.fill, 1);
        vert(left, bottom, 0, 1);
        idx = {0, 1, 2, 0, 2, 3};
        Geometry(tex, v, idx);
        return;
    }
    // Rounded rectangle (or a sprite that is missing): a fan from the centre
    // over the four corner arcs.
    const float radius = c.radius;
    // The transform's scale along each axis. Without rotation a and d give it directly; otherwise
    // it is the length of each transformed unit axis.
    const float sx = c.axisAligned ? std::abs(c.xf.a) : std::hypot(c.xf.a, c.xf.b);
    const float sy = c.axisAligned ? std::abs(c.xf.d) : std::hypot(c.xf.c, c.xf.d);
    const float pxRadius = radius * std::min(sx, sy) * viewport_.scale();
    // One segment for every 2 pixels of radius, held between 3 and 16. A 20-pixel radius gets 10
    // per corner, so 4 * 11 = 44 points round the edge.
    int seg = std::clamp(static_cast<int>(pxRadius / 2), 3, 16);
    vert((left + right) / 2, (top + bottom) / 2, 0, 0);
    // Arc centres with y up. Each arc sweeps 90 degrees from start, the first from the right edge
    // to the top. The corners have to stay in order of angle, because the fan joins points in the
    // order they were added.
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
    // Vertex 0 is the centre, so the ring starts at 1. The modulo closes it: with 44 points, i =
    // 43 gives the triangle 0, 44, 1.
    int ring = static_cast<int>(v.size()) - 1;
    for (int i = 0; i < ring; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        idx.push_back(1 + (i + 1) % ring);
    }
    Geometry(nullptr, v, idx);
}

void SdlRenderer::DrawLayout(const TextLayout& layout, Vec2 box, Color base, const Affine& xf, bool snap) {
    const float pxScale = viewport_.scale();
    AtlasMetrics m(atlas_, pxScale);
    // One batch per atlas page, as a draw call takes a single texture. A label whose glyphs share
    // a page costs one call.
    std::map<int, std::pair<std::vector<SDL_Vertex>, std::vector<int>>> batches;
    for (const TextLine& line : layout.lines)
        for (const PlacedGlyph& pg : line.glyphs) {
            if (pg.cp == U' ' || pg.cp == U'\t') continue;
            const GlyphAtlas::Glyph& g = atlas_.Get(pg.style.bold, m.Px(pg.style.size), pg.cp);
            if (g.page < 0) continue;
            // A negative red marks a glyph with no colour of its own, which takes the label's. Its
            // alpha starts at 1 because the next line applies base.a in both cases; starting from
            // base.a would turn 0.5 into 0.25.
            Color col = pg.style.color.r < 0 ? Color(base.r, base.g, base.b, 1) : pg.style.color;
            col.a *= base.a;
            const SDL_Color c = ToSdl(col);
            // The bitmap's corners in the label's units (origin at its centre, y up).
            float gx = pg.x + static_cast<float>(g.left) / pxScale - box.x / 2;
            // baseline counts down from the top of the box and g.top counts up from the baseline.
            // In a box 64 high at scale 1, baseline 40 and top 30 give 32 - (40 - 30) = 22 above
            // the centre.
            float gy = box.y / 2 - (pg.baseline - static_cast<float>(g.top) / pxScale);
            float gw = static_cast<float>(g.w) / pxScale, gh = static_cast<float>(g.h) / pxScale;
            // Clockwise from the top left; gh is subtracted because y points up in label units.
            Vec2 p0 = Px(xf, gx, gy), p1 = Px(xf, gx + gw, gy), p2 = Px(xf, gx + gw, gy - gh), p3 = Px(xf, gx, gy - gh);
            if (snap) {
                // Only the top-left corner is rounded. The others follow from the bitmap's size,
                // so one texel covers one pixel; rounding each corner by itself could stretch a
                // glyph by a pixel. Here y points down, so the height is added.
                p0 = {std::round(p0.x), std::round(p0.y)};
                p1 = {p0.x + static_cast<float>(g.w), p0.y};
                p2 = {p1.x, p0.y + static_cast<float>(g.h)};
                p3 = {p0.x, p2.y};
            }
            const float page = static_cast<float>(atlas_.pageSize());
            float u0 = static_cast<float>(g.x) / page, u1 = static_cast<float>(g.x + g.w) / page;
            float v0 = static_cast<float>(g.y) / page, v1 = static_cast<float>(g.y + g.h) / page;
            auto& [verts, idx] = batches[g.page];
            // Indices count from this glyph's first vertex in its batch: the third glyph on a page
            // starts at 8.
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
    // Puts the bar's centre half its height below the canvas's top edge: for a canvas 1280 high
    // that is 640 - 32 = 608, so the bar spans 576 to 640.
    const Affine xf{1, 0, 0, 1, 0, Engine::kCanvasHeight / 2 - kH / 2};
    const SDL_Color bar = ToSdl(Color(0, 0, 0, 0.8f));
    std::vector<SDL_Vertex> v;
    for (auto [dx, dy] : {std::pair{-w / 2, kH / 2}, {w / 2, kH / 2}, {w / 2, -kH / 2}, {-w / 2, -kH / 2}}) {
        Vec2 p = Px(xf, dx, dy);
        v.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, bar, SDL_FPoint{0, 0}});
    }
    Geometry(nullptr, v, {0, 1, 2, 0, 2, 3});
    // Typed text is shown as typed: no markup.
    std::vector<RichRun> runs{RichRun{DecodeUtf8("> " + *overlay_ + "_"), TextStyle{Color(0.6f, 1, 0.6f, 1), false, 28}}};
    AtlasMetrics m(atlas_, viewport_.scale());
    // Centred on the bar but 32 units narrower, which leaves a margin of 16 on each side.
    const Vec2 box{w - 32, kH};
    TextLayout layout = LayoutRichText(runs, m, TextBox{box.x, box.y, false, 1, TextHAlign::Left, TextVAlign::Middle});
    // The run has its own colour, so white adds only its alpha of 1. Snapping suits this
    // transform, which moves the text without scaling or turning it.
    DrawLayout(layout, box, Color::White(), xf, true);
}

}  // namespace vl::sdl

#pragma once
// Draws the scene with an SDL renderer (a window's, or the software renderer
// of an offscreen picture). The tree under the root's "Canvas" child is drawn
// pre-order over active nodes, each node's graphic before its children, so
// later siblings draw on top ("DialogUI" over "UINormal"). Images are filled
// rectangles (colour and alpha, rounded corners, fill amount, sprite from
// <sprites>/<name>.png); labels go through the rich-text layout and the glyph
// atlas; a scroll view clips its children to its rectangle, nested ones to
// the overlap of theirs.
//
// Render clears and draws but does not present: the window presents, the
// offscreen picture reads its surface.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/rich_text.h"
#include "platform/sdl/canvas_viewport.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/glyph_atlas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

namespace vl {
class Image;
class Text;
}  // namespace vl

namespace vl::sdl {

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const FontSet& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool ok() const { return atlas_.ok(); }
    const std::string& error() const { return atlas_.error(); }

    void Render(const Node& sceneRoot) override;

    // Where sprites are found; defaults to <resource root>/Sprites. A window
    // of more than 1.25 pixels per canvas unit draws the ones in <dir>@2x.
    void SetSpriteFolder(std::string dir) { spriteDir_ = std::move(dir); }
    // A line drawn over the top of the canvas (the developer console), or none.
    void SetOverlayLine(std::optional<std::string> line) { overlay_ = std::move(line); }
    // The colour of the canvas behind the scene; the bars around it are black.
    void SetBackground(Color c) { background_ = c; }

    // The viewport of the last Render.
    const CanvasViewport& viewport() const { return viewport_; }
    GlyphAtlas& atlas() { return atlas_; }

private:
    struct Xform;
    struct Clip;
    struct CachedLayout;

    void DrawTree(const Node& n, const Clip& clip, float parentAngle);
    void DrawImage(const Image& img, const Node& n, const Xform& xf, const Clip& clip);
    void DrawText(const Text& t, const Node& n, const Xform& xf, const Clip& clip);
    void DrawLayout(const TextLayout& layout, Vec2 boxSize, Color base, const Xform& xf);
    void DrawOverlay();
    void Geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx);
    void ApplyClip(const Clip& clip);
    SDL_Texture* Sprite(const std::string& name);
    const TextLayout& LayoutFor(const Text& t, Vec2 box);

    SDL_Renderer* r_;
    GlyphAtlas atlas_;
    CanvasViewport viewport_;
    std::string spriteDir_;
    std::optional<std::string> overlay_;
    Color background_{0.1f, 0.1f, 0.12f, 1};
    std::map<std::string, SDL_Texture*> sprites_;  // null: missing, reported once
    bool spritesHd_ = false;                       // sprites_ holds the 2x set
    std::unordered_map<const Text*, std::unique_ptr<CachedLayout>> layouts_;
    long frame_ = 0;
};

}  // namespace vl::sdl

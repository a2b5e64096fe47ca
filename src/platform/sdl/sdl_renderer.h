#pragma once
// Draws the scene with an SDL renderer (a window's, or the software renderer
// of an offscreen picture): the scene is walked once into a draw list
// (DrawListBuilder says what it holds) and the list is submitted. Quads and
// rounded rectangles are triangles (sprites from <sprites>/<name>.png,
// tinted by the colour); labels go through the rich-text layout, kept from
// frame to frame by the label layout cache, and the glyph atlas; clips are
// the renderer's clip rectangle in whole pixels.
//
// Render clears and draws but does not present: the window presents, the
// offscreen picture reads its surface. A window's renderer may skip a frame
// whose picture is the one already drawn (SetSkipUnchanged): it then draws
// nothing, and says so, so that the window presents nothing either.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas_viewport.h"
#include "platform/draw_list.h"
#include "platform/draw_list_memo.h"
#include "platform/engine.h"
#include "platform/label_layout_cache.h"
#include "platform/rich_text.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/glyph_atlas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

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
    // Draws a list made for this frame (Render makes one and calls this).
    void Submit(const DrawList& list);

    // Where sprites are found; defaults to <resource root>/Sprites. A window
    // of more than 1.25 pixels per canvas unit draws the ones in <dir>@2x.
    void SetSpriteFolder(std::string dir) {
        spriteDir_ = std::move(dir);
        Invalidate();
    }
    // A line drawn over the top of the canvas (the developer console), or none.
    void SetOverlayLine(std::optional<std::string> line) {
        overlay_ = std::move(line);
        Invalidate();
    }
    // The colour of the canvas behind the scene; the bars around it are black.
    void SetBackground(Color c) {
        background_ = c;
        Invalidate();
    }

    // Off by default: every Render draws.
    void SetSkipUnchanged(bool on) { skipUnchanged_ = on; }
    // Whether the last Render drew (false: skipped, the picture was the same).
    bool drewLastRender() const { return drew_; }
    // The next Render draws whatever it holds (what was drawn is lost: the
    // window was exposed or resized).
    void Invalidate() { memo_.Forget(); }

    // The viewport of the last Render.
    const CanvasViewport& viewport() const { return viewport_; }
    GlyphAtlas& atlas() { return atlas_; }
    const LabelLayoutCache& labels() const { return labels_; }

private:
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };

    void DrawQuad(const DrawCmd& c);
    void DrawLayout(const TextLayout& layout, Vec2 boxSize, Color base, const Affine& xf, bool snap);
    void DrawOverlay();
    void Geometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx);
    void ApplyClip(const Clip& clip);
    Clip PixelClip(const DrawCmd& push) const;
    Vec2 Px(const Affine& xf, float x, float y) const { return viewport_.ToPixel(xf.Apply({x, y})); }
    SDL_Texture* Sprite(std::string_view name);

    SDL_Renderer* r_;
    GlyphAtlas atlas_;
    CanvasViewport viewport_;
    std::string spriteDir_;
    std::optional<std::string> overlay_;
    Color background_{0.1f, 0.1f, 0.12f, 1};
    std::map<std::string, SDL_Texture*, std::less<>> sprites_;  // null: missing, reported once
    bool spritesHd_ = false;                                    // sprites_ holds the 2x set
    DrawList list_;
    DrawListMemo memo_;
    int memoW_ = 0, memoH_ = 0;  // the output size the remembered picture was drawn at
    bool skipUnchanged_ = false;
    bool drew_ = false;
    LabelLayoutCache labels_;
    std::vector<Clip> clips_;
};

}  // namespace vl::sdl

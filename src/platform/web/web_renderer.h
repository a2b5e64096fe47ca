#pragma once
// Draws the scene on the page's 2D canvas from the same draw list as the
// desktop renderer (DrawListBuilder says what it holds): quads and rounded
// rectangles with the canvas's own paths, sprites decoded by the browser.
//
// Labels are laid out by the rich-text layout with glyphs measured by the
// canvas (the layout kept by the label layout cache), drawn once into an
// offscreen canvas of their own and copied to the screen every frame; the
// bitmap is made again only when the layout, the colour or the page's pixel
// scale changes. An alpha change (a fade) costs nothing but the copy.
//
// A frame redraws only what changed: every command is compared with the one
// of the same node in the last frame (its transform, rectangle, colour,
// sprite, fill, label bitmap, clip and the command drawn before it), and the
// pixel boxes of the changed ones, old and new places, are all that is
// cleared and drawn again, clipped to them. A frame in which nothing changed
// draws nothing. A new buffer size, a sprite still being decoded or changes
// over most of the screen redraw all of it.
//
// Image smoothing is chosen per draw: a bitmap copied at a whole number of
// pixels per pixel (a label one to one, a sprite at about 1x or 2x) is copied
// without it, which is both sharper and much cheaper in a software raster.
// A sprite drawn unturned at the same pixel size for a second frame is
// resampled once into a copy of exactly that size, which every later frame
// copies pixel on pixel (at whole pixels): a fight's wall shaking under the
// scenery then costs a plain copy of the screen, not a resampling of it.
//
// Sprites come from the 2x set where the buffer shows more than
// SpriteSet::kHighDensityFrom pixels per canvas unit, as in the window; a 2x
// sprite not fetched yet draws its 1x one meanwhile.

#include <cstdint>
#include <string_view>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas_viewport.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/label_layout_cache.h"

namespace vl::web {

class WebRenderer : public Renderer {
public:
    WebRenderer();
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void Render(const Node& sceneRoot) override;
    // Draws a list made for this frame (Render makes one and calls this).
    void Submit(const DrawList& list);

    // Where sprites are found, as NAME.webp (tools/web_res.sh makes them from
    // the PNGs); defaults to <resource root>/Sprites.
    void SetSpriteFolder(std::string dir) { spriteDir_ = std::move(dir); }
    void SetBackground(Color c) { background_ = c; }

    // The viewport of the last Render (or of the buffer's size now, before one).
    const CanvasViewport& viewport() const { return viewport_; }
    // Label bitmaps alive after the last frame, and how many were ever drawn.
    size_t labelBitmaps() const { return bitmaps_.size(); }
    long bitmapsMade() const { return bitmapsMade_; }
    // Sprite copies alive after the last frame.
    size_t spriteCopies() const { return copies_.size(); }

    // Frames drawn in full, in part, and not at all, since the start.
    long fullFrames() const { return fullFrames_; }
    long partFrames() const { return partFrames_; }
    long skippedFrames() const { return skippedFrames_; }

private:
    struct Bitmap;
    struct Box {
        float l = 0, t = 0, r = 0, b = 0;
        bool Empty() const { return r <= l || b <= t; }
        float Area() const { return Empty() ? 0 : (r - l) * (b - t); }
    };
    // What a command drew, to tell whether it changed.
    struct Sig {
        Affine xf;
        Rect rect;
        Color color;
        float fill = 0, radius = 0;
        std::size_t sprite = 0;  // hash of the name
        int bitmap = 0;
        Box clip;
        std::uint64_t before = 0;  // the command drawn before it
        DrawCmd::Kind kind{};
        bool operator==(const Sig& o) const;
    };
    struct Drawn {
        Sig sig;
        Box box;
        long frame = 0;
    };
    // A sprite resampled to the pixel size it is drawn at.
    struct CopyKey {
        std::string path;
        int pw = 0, ph = 0;
        float fill = 1;
        std::uint32_t rgb = 0;
        bool flipX = false, flipY = false;
        bool operator==(const CopyKey& o) const = default;
    };
    struct CopyKeyHash {
        std::size_t operator()(const CopyKey& k) const;
    };
    struct SpriteCopy {
        int id = 0;  // 0: none yet; -1: not worth one
        long seenFrame = 0, usedFrame = 0;
        ~SpriteCopy();
    };
    struct Prepared {
        Box box;
        Bitmap* bitmap = nullptr;
        SpriteCopy* copy = nullptr;
        float x = 0, y = 0;  // where the copy goes, in whole pixels
        int pw = 0, ph = 0;
    };

    void Prepare(const DrawList& list);
    std::string SpritePath(std::string_view name, bool twin) const;
    void PrepareCopy(const DrawCmd& c, const Affine& px, Prepared& p);
    void DrawQuad(const DrawCmd& c, const Prepared& p);
    void DrawLabel(const DrawCmd& c, const Bitmap& b);
    void Paint(Bitmap& b, const LabelLayoutCache::Entry& e, Color base);
    void SetClip(const DrawCmd* push);

    CanvasViewport viewport_;
    std::string spriteDir_;
    Color background_{0.1f, 0.1f, 0.12f, 1};
    std::unordered_map<std::string, bool> missingSprites_;  // reported once
    DrawList list_;
    LabelLayoutCache layouts_;
    std::unordered_map<const void*, std::unique_ptr<Bitmap>> bitmaps_;
    std::unordered_map<CopyKey, std::unique_ptr<SpriteCopy>, CopyKeyHash> copies_;
    bool twins_ = false;  // this frame draws the 2x set
    int spriteEpoch_ = -1;
    std::vector<const DrawCmd*> clips_;
    std::vector<Prepared> prepared_;
    std::vector<Box> dirty_;
    std::vector<float> glyphs_;  // a label's glyphs on their way to its bitmap
    std::unordered_map<std::uint64_t, Drawn> drawn_;
    CanvasViewport drawnViewport_;
    bool redrawAll_ = true;
    long frame_ = 0;
    long bitmapsMade_ = 0;
    long fullFrames_ = 0, partFrames_ = 0, skippedFrames_ = 0;
};

}  // namespace vl::web

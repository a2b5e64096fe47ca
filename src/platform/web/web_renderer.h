#pragma once
// Draws the scene on the page's 2D canvas, as the desktop renderer does: the
// tree under the root's "Canvas" child pre-order over active nodes, each
// node's graphic before its children, later siblings on top. Images are
// filled rectangles (colour and alpha, rounded corners, fill amount, sprite
// from <sprites>/<name>.png decoded by the browser); a slider's "Fill" child
// shows the slider's value; a scroll view clips its children to its
// rectangle, nested ones to the overlap of theirs.
//
// Labels are laid out by the rich-text layout with glyphs measured by the
// canvas, drawn once into an offscreen canvas of their own and copied to the
// screen every frame; the bitmap is made again only when the text, its box,
// its colour or the page's pixel scale changes. An alpha change (a fade)
// costs nothing but the copy.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/rich_text.h"
#include "platform/text.h"
#include "platform/web/web_viewport.h"

namespace vl {
class Image;
}  // namespace vl

namespace vl::web {

class WebRenderer : public Renderer {
public:
    WebRenderer();
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void Render(const Node& sceneRoot) override;

    // Where sprites are found; defaults to <resource root>/Sprites. A buffer
    // of more than 1.25 pixels per canvas unit draws their twins in <dir>@2x.
    void SetSpriteFolder(std::string dir) { spriteDir_ = std::move(dir); }
    void SetBackground(Color c) { background_ = c; }

    // The viewport of the last Render (or of the buffer's size now, before one).
    const WebViewport& viewport() const { return viewport_; }
    // Label bitmaps alive after the last frame, and how many were ever drawn.
    size_t labelBitmaps() const { return labels_.size(); }
    long bitmapsMade() const { return bitmapsMade_; }

private:
    struct Xform;
    struct PxRect {
        float l = 0, t = 0, r = 0, b = 0;
        bool Empty() const { return r <= l || b <= t; }
    };
    struct CachedLabel;

    void DrawTree(const Node& n, const PxRect& clip, float parentAngle);
    void DrawImage(const Image& img, const Node& n, const Xform& xf, const PxRect& clip);
    void DrawText(const Text& t, const Node& n, const Xform& xf);
    void Paint(CachedLabel& c, Color base);

    WebViewport viewport_;
    std::string spriteDir_;
    Color background_{0.1f, 0.1f, 0.12f, 1};
    std::unordered_map<std::string, bool> missingSprites_;  // reported once
    std::unordered_set<std::string> missingTwins_;          // sprites without a 2x twin
    std::unordered_map<const Text*, std::unique_ptr<CachedLabel>> labels_;
    long frame_ = 0;
    long bitmapsMade_ = 0;
};

}  // namespace vl::web

#pragma once
// Pictures of the scene without a display: SDL's software renderer drawing
// into a surface in memory, saved as PNG. Used by --screenshot and the
// script's "shot FILE.png", and by tests that look at pixels.

#include <memory>
#include <string>

#include "platform/math_types.h"
#include "platform/sdl/font_finder.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace vl {
class Node;
}

namespace vl::sdl {

class SdlRenderer;

class OffscreenCanvas {
public:
    // A picture of the given pixel size (the canvas size by default); fonts
    // from FontFinder::Default unless given.
    explicit OffscreenCanvas(int width = 720, int height = 1280);
    OffscreenCanvas(int width, int height, const FontSet& fonts);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Draws the scene; the picture stays until the next Render.
    void Render(const Node& sceneRoot);
    bool SavePng(const std::string& file, std::string* error) const;

    int width() const;
    int height() const;
    // A pixel of the picture (0..1 channels); black outside it.
    Color PixelAt(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }
    SdlRenderer* renderer() const { return renderer_.get(); }

private:
    void Init(int width, int height, const FontSet* fonts);
    bool ok_ = false;
    std::string error_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Renders the scene at canvas size into a PNG file. Keeps one picture (and
// its glyph atlas) for the life of the process, so a script's many shots
// share it. On failure returns false with the reason.
bool RenderToPng(const Node& sceneRoot, const std::string& file, std::string* error);

}  // namespace vl::sdl

/*
 * Runs the ordinary SdlRenderer on a software renderer whose target is a surface in memory, then
 * reads or saves that surface. Init builds the surface, the SDL renderer and the SdlRenderer in
 * that order and stops at the first failure with the reason in error_. ok_ turns true only at the
 * end, and Render and SavePng do no drawing or writing without it.
 */
#include "platform/sdl/offscreen_canvas.h"

#include <SDL.h>
#include "platform/sdl/png_file.h"

#include "platform/sdl/sdl_renderer.h"

namespace vl::sdl {

OffscreenCanvas::OffscreenCanvas(int width, int height) { Init(width, height, nullptr); }

OffscreenCanvas::OffscreenCanvas(int width, int height, const FontSet& fonts) { Init(width, height, &fonts); }

void OffscreenCanvas::Init(int width, int height, const FontSet* fonts) {
    if (!fonts) {
        const auto& found = FontFinder::Default(&error_);
        if (!found) return;
        fonts = &*found;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error_ = std::string("cannot make a picture in memory: ") + SDL_GetError();
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        error_ = std::string("SDL software renderer failed: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, *fonts);
    if (!renderer_->ok()) {
        error_ = renderer_->error();
        return;
    }
    ok_ = true;
}

// Init may have stopped halfway, so each pointer is tested. The surface goes last because the
// software renderer draws into it.
OffscreenCanvas::~OffscreenCanvas() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::Render(const Node& root) {
    if (!ok_) return;
    renderer_->Render(root);
    // SDL queues draw calls; PixelAt and SavePng read the surface directly, so the queue has to be
    // carried out first.
    SDL_RenderFlush(sdl_);
}

bool OffscreenCanvas::SavePng(const std::string& file, std::string* error) const {
    if (!ok_) {
        if (error) *error = error_;
        return false;
    }
    std::string why;
    if (!PngFile::Save(surface_, file, &why)) {
        if (error) *error = "cannot write " + file + ": " + why;
        return false;
    }
    return true;
}

int OffscreenCanvas::width() const { return surface_ ? surface_->w : 0; }
int OffscreenCanvas::height() const { return surface_ ? surface_->h : 0; }

Color OffscreenCanvas::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Black();
    // pitch is a row's length in bytes and may exceed 4 * width, so rows are stepped by it.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<long>(y) * surface_->pitch;
    Uint32 px = *reinterpret_cast<const Uint32*>(row + 4L * x);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

bool RenderToPng(const Node& root, const std::string& file, std::string* error) {
    // A canvas whose set-up failed is kept as well: later calls report the same error without
    // trying again.
    static std::unique_ptr<OffscreenCanvas> canvas;
    if (!canvas) canvas = std::make_unique<OffscreenCanvas>();
    if (!canvas->ok()) {
        if (error) *error = canvas->error();
        return false;
    }
    canvas->Render(root);
    return canvas->SavePng(file, error);
}

}  // namespace vl::sdl

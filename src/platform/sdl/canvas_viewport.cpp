/*
 * Fixes one scale and origin at construction, which ToPixel and ToCanvas then apply in opposite
 * directions.
 */
#include "platform/sdl/canvas_viewport.h"

#include <algorithm>

namespace vl::sdl {

CanvasViewport::CanvasViewport(int pixelWidth, int pixelHeight, float canvasWidth, float canvasHeight)
    : canvasW_(canvasWidth), canvasH_(canvasHeight) {
    // A zero or negative size counts as 1 pixel, so ToCanvas does not divide by a zero scale_.
    float w = static_cast<float>(std::max(pixelWidth, 1)), h = static_cast<float>(std::max(pixelHeight, 1));
    scale_ = std::min(w / canvasW_, h / canvasH_);
    // For 1000 x 1280 pixels and the default canvas, scale_ is 1 and origin_ is (140, 0).
    origin_ = {(w - canvasW_ * scale_) / 2, (h - canvasH_ * scale_) / 2};
}

Vec2 CanvasViewport::ToPixel(Vec2 c) const {
    return {origin_.x + (c.x + canvasW_ / 2) * scale_, origin_.y + (canvasH_ / 2 - c.y) * scale_};
}

Vec2 CanvasViewport::ToCanvas(Vec2 p) const {
    // Not clamped: a pixel in the bars gives a point outside the canvas.
    return {(p.x - origin_.x) / scale_ - canvasW_ / 2, canvasH_ / 2 - (p.y - origin_.y) / scale_};
}

}  // namespace vl::sdl

/*
 * Fits a canvas into a pixel surface and converts between the two. The constructor works out one
 * scale and one origin, which the conversions share, so ToPixel and ToCanvas undo each other.
 */
#include "platform/canvas_viewport.h"

#include <algorithm>

#include "platform/draw_list.h"

namespace vl {

CanvasViewport::CanvasViewport(int pixelWidth, int pixelHeight, float canvasWidth, float canvasHeight)
    : canvasW_(canvasWidth), canvasH_(canvasHeight) {
    // A side of 0 counts as 1, so the scale does not drop to 0 and ToCanvas can divide by it.
    float w = static_cast<float>(std::max(pixelWidth, 1)), h = static_cast<float>(std::max(pixelHeight, 1));
    pixels_ = {w, h};
    // The tighter side decides: 1080 x 2400 pixels give min(1.5, 1.875) = 1.5, and half of the
    // spare 480 pixels puts the origin at y 240.
    scale_ = std::min(w / canvasW_, h / canvasH_);
    origin_ = {(w - canvasW_ * scale_) / 2, (h - canvasH_ * scale_) / 2};
}

Vec2 CanvasViewport::ToPixel(Vec2 c) const {
    return {origin_.x + (c.x + canvasW_ / 2) * scale_, origin_.y + (canvasH_ / 2 - c.y) * scale_};
}

Rect CanvasViewport::Screen() const {
    return Rect{ToCanvas(pixels_ * 0.5f), {pixels_.x / scale_, pixels_.y / scale_}};
}

Vec2 CanvasViewport::ToCanvas(Vec2 p) const {
    return {(p.x - origin_.x) / scale_ - canvasW_ / 2, canvasH_ / 2 - (p.y - origin_.y) / scale_};
}

Rect CanvasViewport::ToPixelRect(const Rect& c) const {
    // y flips: the canvas rectangle's top edge is the pixel rectangle's upper one.
    Vec2 topLeft = ToPixel({c.left(), c.top()});
    Vec2 sz{c.size.x * scale_, c.size.y * scale_};
    // Rect holds its centre, hence the half size added to the corner.
    return Rect{{topLeft.x + sz.x / 2, topLeft.y + sz.y / 2}, sz};
}

Affine CanvasViewport::ToPixels(const Affine& m) const {
    // pixel = (k x + ox + kW/2, -k y + oy + kH/2) applied after m.
    const float k = scale_;
    return Affine{k * m.a, -k * m.b, k * m.c, -k * m.d, origin_.x + (m.e + canvasW_ / 2) * k,
                  origin_.y + (canvasH_ / 2 - m.f) * k};
}

}  // namespace vl

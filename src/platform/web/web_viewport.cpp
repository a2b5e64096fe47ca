/*
 * Fits a canvas of fixed proportions into a pixel buffer and converts points and rectangles both
 * ways, always from the scale and origin worked out in the constructor.
 */
#include "platform/web/web_viewport.h"

#include <algorithm>

namespace vl::web {

WebViewport::WebViewport(int pw, int ph, float cw, float ch) : canvasW_(cw), canvasH_(ch) {
    // Sizes below 1 count as 1, which keeps the scale above zero for the division in ToCanvas. A
    // 1000 x 1280 buffer gives scale 1 and origin (140, 0).
    const float w = static_cast<float>(std::max(pw, 1)), h = static_cast<float>(std::max(ph, 1));
    scale_ = std::min(w / cw, h / ch);
    origin_ = {(w - cw * scale_) / 2, (h - ch * scale_) / 2};
}

Vec2 WebViewport::ToPixel(Vec2 c) const {
    return {origin_.x + (c.x + canvasW_ / 2) * scale_, origin_.y + (canvasH_ / 2 - c.y) * scale_};
}

Vec2 WebViewport::ToCanvas(Vec2 p) const {
    return {(p.x - origin_.x) / scale_ - canvasW_ / 2, canvasH_ / 2 - (p.y - origin_.y) / scale_};
}

Rect WebViewport::ToPixelRect(const Rect& c) const {
    // y flips: the canvas rectangle's top edge is the pixel rectangle's upper one.
    Vec2 topLeft = ToPixel({c.left(), c.top()});
    Vec2 sz{c.size.x * scale_, c.size.y * scale_};
    return Rect{{topLeft.x + sz.x / 2, topLeft.y + sz.y / 2}, sz};
}

}  // namespace vl::web

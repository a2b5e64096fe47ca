#pragma once
// Where the 720 x 1280 canvas sits in the page's drawing buffer (the canvas
// element at its CSS size times devicePixelRatio): scaled uniformly to fit,
// centred, with black bars on the two spare sides. Canvas points have their
// origin at the canvas centre and y up; buffer pixels start at the top-left
// corner with y down.

#include "platform/math_types.h"

namespace vl::web {

class WebViewport {
public:
    WebViewport() = default;
    WebViewport(int pixelWidth, int pixelHeight, float canvasWidth = 720, float canvasHeight = 1280);

    float scale() const { return scale_; }  // buffer pixels per canvas unit
    Vec2 origin() const { return origin_; }  // the canvas's top-left corner, in pixels
    Vec2 size() const { return {canvasW_ * scale_, canvasH_ * scale_}; }

    Vec2 ToPixel(Vec2 canvas) const;
    Vec2 ToCanvas(Vec2 pixel) const;
    // A canvas rectangle as the pixel rectangle it covers.
    Rect ToPixelRect(const Rect& canvas) const;

private:
    float canvasW_ = 720, canvasH_ = 1280;
    float scale_ = 1;
    Vec2 origin_;
};

}  // namespace vl::web

#pragma once
// Where the 720 x 1280 canvas sits in a window or picture of some pixel size:
// scaled uniformly to fit, centred, with bars on the two spare sides. Canvas
// points have their origin at the canvas centre and y up; pixels start at the
// top-left corner with y down.

#include "platform/math_types.h"

namespace vl::sdl {

class CanvasViewport {
public:
    CanvasViewport() = default;
    CanvasViewport(int pixelWidth, int pixelHeight, float canvasWidth = 720, float canvasHeight = 1280);

    float scale() const { return scale_; }  // pixels per canvas unit
    // The canvas in pixels: top-left corner and size.
    Vec2 origin() const { return origin_; }
    Vec2 size() const { return {canvasW_ * scale_, canvasH_ * scale_}; }

    Vec2 ToPixel(Vec2 canvas) const;
    Vec2 ToCanvas(Vec2 pixel) const;

private:
    float canvasW_ = 720, canvasH_ = 1280;
    float scale_ = 1;
    Vec2 origin_;
};

}  // namespace vl::sdl

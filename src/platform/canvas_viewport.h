#pragma once
// Where the 720 x 1280 canvas sits in a window, a picture or the page's
// drawing buffer of some pixel size: scaled uniformly to fit, centred, with
// bars on the two spare sides. Canvas points have their origin at the canvas
// centre and y up; pixels start at the top-left corner with y down.

#include "platform/math_types.h"

namespace vl {

struct Affine;

class CanvasViewport {
public:
    CanvasViewport() = default;
    CanvasViewport(int pixelWidth, int pixelHeight, float canvasWidth = 720, float canvasHeight = 1280);

    float scale() const { return scale_; }  // pixels per canvas unit
    // The canvas in pixels: top-left corner and size.
    Vec2 origin() const { return origin_; }
    Vec2 size() const { return {canvasW_ * scale_, canvasH_ * scale_}; }
    // The whole drawing surface, bars included.
    Vec2 pixelSize() const { return pixels_; }
    // The same surface in canvas units (centre and size, y up).
    Rect Screen() const;

    Vec2 ToPixel(Vec2 canvas) const;
    Vec2 ToCanvas(Vec2 pixel) const;
    // A canvas rectangle as the pixel rectangle it covers (centre and size,
    // y down).
    Rect ToPixelRect(const Rect& canvas) const;
    // A transform into canvas units followed by this viewport: from the same
    // source units (y up) straight to pixels.
    Affine ToPixels(const Affine& toCanvas) const;

private:
    float canvasW_ = 720, canvasH_ = 1280;
    float scale_ = 1;
    Vec2 origin_;
    Vec2 pixels_{720, 1280};
};

}  // namespace vl

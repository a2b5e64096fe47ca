#pragma once
// Looking at pixels of an offscreen picture in canvas terms: the tests place
// things in canvas units and ask what colour lands where.

#include <cmath>
#include <functional>

#include "platform/math_types.h"
#include "platform/sdl/offscreen_canvas.h"

namespace picture {

inline bool Near(vl::Color a, vl::Color b, float tol = 0.03f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// The pixel under a canvas point of a picture the size of the canvas.
inline vl::Color At(const vl::sdl::OffscreenCanvas& c, vl::Vec2 p) {
    return c.PixelAt(static_cast<int>(std::floor(p.x + 360)), static_cast<int>(std::floor(640 - p.y)));
}

// Counts the pixels of a canvas rectangle (pixel centres inside it) that pass `pred`.
inline int Count(const vl::sdl::OffscreenCanvas& c, const vl::Rect& r, const std::function<bool(vl::Color)>& pred) {
    int n = 0;
    int x0 = static_cast<int>(std::ceil(r.left() + 360 - 0.5f)), x1 = static_cast<int>(std::floor(r.right() + 360 - 0.5f));
    int y0 = static_cast<int>(std::ceil(640 - r.top() - 0.5f)), y1 = static_cast<int>(std::floor(640 - r.bottom() - 0.5f));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (pred(c.PixelAt(x, y))) ++n;
    return n;
}

// Pixels passing `pred` in the band of `margin` around `r` (outside `r`).
inline int CountAround(const vl::sdl::OffscreenCanvas& c, const vl::Rect& r, float margin,
                       const std::function<bool(vl::Color)>& pred) {
    vl::Rect outer{r.center, {r.size.x + 2 * margin, r.size.y + 2 * margin}};
    return Count(c, outer, pred) - Count(c, r, pred);
}

}  // namespace picture

#pragma once
// One picture being drawn: a premultiplied ARGB cairo surface, the finishing
// pass that gives a figure its silhouette outline, and writing it out.
// A canvas of scale s has s times the pixels in each direction and draws in
// the same coordinates: the art is vector, so a 2x canvas is sharp, not an
// enlarged copy.

#include <cairo.h>

#include <string>

#include "pen.h"

namespace figures {

class Canvas {
  public:
    // w x h in drawing units; the surface is w*scale x h*scale pixels.
    Canvas(int w, int h, int scale = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // In pixels.
    int width() const { return w_; }
    int height() const { return h_; }
    int scale() const { return scale_; }
    // Back to drawing units with the origin at the top left.
    void ResetTransform() const;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surf_; }

    // Wraps everything drawn so far in a dark ink band `ink` px wide and a
    // pale rim `rim` px beyond it (px of drawing units), so the figure separates from a night
    // background; then puts a soft ground shadow under it (none if rx is 0).
    void Outline(double ink, double rim, Rgba rimColor, double shadowX, double shadowY, double shadowRx);

    bool WritePng(const std::string& path) const;

  private:
    int w_, h_, scale_;
    cairo_surface_t* surf_;
    cairo_t* cr_;
};

}  // namespace figures

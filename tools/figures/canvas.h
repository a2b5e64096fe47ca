#pragma once
// One picture being drawn: a premultiplied ARGB cairo surface, the finishing
// pass that gives a figure its silhouette outline, and writing it out.

#include <cairo.h>

#include <string>

#include "pen.h"

namespace figures {

class Canvas {
  public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surf_; }

    // Wraps everything drawn so far in a dark ink band `ink` px wide and a
    // pale rim `rim` px beyond it, so the figure separates from a night
    // background; then puts a soft ground shadow under it (none if rx is 0).
    void Outline(double ink, double rim, Rgba rimColor, double shadowX, double shadowY, double shadowRx);

    bool WritePng(const std::string& path) const;

  private:
    int w_, h_;
    cairo_surface_t* surf_;
    cairo_t* cr_;
};

}  // namespace figures

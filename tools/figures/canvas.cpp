/*
 * Owns the cairo surface a figure is painted on, adds the finishing outline and shadow, and saves
 * the result as a PNG. Drawing uses unscaled units that the transform multiplies by the scale,
 * while Outline and WritePng read the surface pixel by pixel at full size. Outline works from the
 * alpha already on the surface, so it belongs after the painting and before the save.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <vector>

namespace figures {

// Members are initialised in the order the class declares them, so w_ and h_ have to be declared
// before surf_, and surf_ before cr_.
Canvas::Canvas(int w, int h, int scale)
    : w_(w * scale),
      h_(h * scale),
      scale_(scale),
      surf_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_)),
      cr_(cairo_create(surf_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    ResetTransform();
}

void Canvas::ResetTransform() const {
    // Starting from the identity keeps repeated calls from multiplying the scale.
    cairo_identity_matrix(cr_);
    cairo_scale(cr_, scale_, scale_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surf_);
}

namespace {

// Soft morphological dilation of an alpha map by `r` pixels.
std::vector<float> Dilate(const std::vector<float>& a, int w, int h, double r) {
    std::vector<float> out(a.size(), 0);
    // Weights reach zero at r + 0.5, so a box of this half size holds every offset that counts.
    const int R = static_cast<int>(std::ceil(r + 1));
    struct Off {
        int dx, dy;
        float k;
    };
    std::vector<Off> offs;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx) {
            // Full weight up to r - 0.5, then a linear fall to zero at r + 0.5, which smooths the
            // edge: with r at 3, a pixel 3 away gets half.
            double k = std::clamp(r + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
            if (k > 0) offs.push_back({dx, dy, static_cast<float>(k)});
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float src = a[static_cast<size_t>(y * w + x)];
            if (src <= 0) continue;
            for (const Off& o : offs) {
                int X = x + o.dx, Y = y + o.dy;
                // Growth past the border is cut off, so a figure needs room around it for its
                // outline.
                if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
                float& d = out[static_cast<size_t>(Y * w + X)];
                // Taking the maximum rather than the sum keeps overlapping discs from thickening
                // soft edges.
                d = std::max(d, src * o.k);
            }
        }
    return out;
}

// Turns the map into an alpha-only surface that the caller must destroy. Rows are addressed by
// stride because cairo may pad them.
cairo_surface_t* MaskSurface(const std::vector<float>& a, int w, int h) {
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(m);
    unsigned char* data = cairo_image_surface_get_data(m);
    const int stride = cairo_image_surface_get_stride(m);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[y * stride + x] =
                static_cast<unsigned char>(std::lround(std::clamp(a[static_cast<size_t>(y * w + x)], 0.0f, 1.0f) * 255));
    // cairo has to be told that its pixels were changed directly.
    cairo_surface_mark_dirty(m);
    return m;
}

}  // namespace

// Grows the figure's silhouette twice, wipes the surface, and rebuilds it from the back: shadow,
// rim, ink, figure. ink and rim are in drawing units, and a shadowRx of zero or less leaves the
// shadow out.
void Canvas::Outline(double ink, double rim, Rgba rimColor, double shadowX, double shadowY, double shadowRx) {
    cairo_surface_flush(surf_);
    const unsigned char* data = cairo_image_surface_get_data(surf_);
    const int stride = cairo_image_surface_get_stride(surf_);
    std::vector<float> alpha(static_cast<size_t>(w_ * h_));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // ARGB32 in native byte order: alpha is the high byte of the word.
            std::uint32_t px;
            // Copying the bytes avoids reading the pixel through a pointer of another type.
            std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&px));
            // Faint glows should not swell the silhouette.
            float av = static_cast<float>(px >> 24) / 255.0f;
            // Alpha below 0.35 counts as empty and from 0.65 as solid, with a ramp between: 0.5
            // gives 0.5.
            alpha[static_cast<size_t>(y * w_ + x)] = av < 0.35f ? 0 : std::min(1.0f, (av - 0.35f) / 0.3f);
        }
    // The rim is measured outside the ink. With ink 2, rim 1 and scale 2 the radii are 4 and 6
    // pixels, so 2 pixels of rim stay visible.
    std::vector<float> inner = Dilate(alpha, w_, h_, ink * scale_), outer = Dilate(alpha, w_, h_, (ink + rim) * scale_);

    // The figure needs a copy, because the surface is wiped before it is painted back on top.
    cairo_surface_t* fig = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
    {
        cairo_t* c = cairo_create(fig);
        cairo_set_source_surface(c, surf_, 0, 0);
        cairo_paint(c);
        cairo_destroy(c);
    }
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_save(cr_);
    ResetTransform();
    Pen pen(cr_);
    if (shadowRx > 0) {
        pen.Save();
        pen.Translate(shadowX, shadowY);
        // Flattens the round glow to 22% of its height; coming after the move, it leaves the
        // centre in place.
        pen.Scale(1, 0.22);
        pen.Glow(0, 0, shadowRx, {0, 0, 0, 0.55});
        pen.Restore();
    }
    // The masks and the figure are pixel maps: laid on pixel for pixel.
    cairo_identity_matrix(cr_);
    cairo_surface_t* mo = MaskSurface(outer, w_, h_);
    cairo_surface_t* mi = MaskSurface(inner, w_, h_);
    cairo_set_source_rgba(cr_, rimColor.r, rimColor.g, rimColor.b, rimColor.a);
    cairo_mask_surface(cr_, mo, 0, 0);
    cairo_set_source_rgba(cr_, kInk.r, kInk.g, kInk.b, 1);
    cairo_mask_surface(cr_, mi, 0, 0);
    cairo_set_source_surface(cr_, fig, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(mo);
    cairo_surface_destroy(mi);
    cairo_surface_destroy(fig);
}

namespace {

// libpng reports errors by longjmp; nothing here is live across it.
bool WriteRgba(png_structp png, png_infop info, std::FILE* f, const unsigned char* rgba, int w, int h) {
    // An error inside libpng returns here, so this function ends normally and WritePng still frees
    // its structures and closes the file.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * static_cast<size_t>(w) * 4);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

// Written with libpng rather than cairo's writer, which drops the alpha
// channel of an opaque picture: every sprite keeps one, as the game expects.
bool Canvas::WritePng(const std::string& path) const {
    cairo_surface_flush(surf_);
    const unsigned char* data = cairo_image_surface_get_data(surf_);
    const int stride = cairo_image_surface_get_stride(surf_);
    std::vector<unsigned char> rgba(static_cast<size_t>(w_ * h_ * 4));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            std::uint32_t px;
            std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*>(&px));
            const unsigned a = px >> 24;
            unsigned char* o = &rgba[static_cast<size_t>((y * w_ + x) * 4)];
            for (int k = 0; k < 3; ++k) {
                const unsigned c = (px >> (16 - 8 * k)) & 0xff;
                // cairo stores colours multiplied by alpha and PNG does not, so this divides it
                // out with rounding: 64 at alpha 128 becomes (16320 + 64) / 128 = 128. Zero alpha
                // gives black and avoids the division.
                o[k] = static_cast<unsigned char>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
            }
            o[3] = static_cast<unsigned char>(a);
        }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && WriteRgba(png, info, f, rgba.data(), w_, h_);
    // Also reached when either structure could not be created.
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed even after a failure, and its result catches
    // buffered data that could not be written. A failed save can leave a partial file behind.
    return std::fclose(f) == 0 && ok;
}

}  // namespace figures

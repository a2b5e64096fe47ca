#pragma once
// A thin drawing vocabulary over cairo for the figure generator: organic
// closed splines, tapering tubes, shaded bodies with an ink line, glows.
// Everything is drawn in the current user space, so a figure can be scaled
// or mirrored as a whole by the caller.

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace figures {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(std::uint32_t rgb, double a = 1);
Rgba Mix(Rgba x, Rgba y, double t);
Rgba Lighter(Rgba c, double t);
Rgba Darker(Rgba c, double t);
Rgba WithAlpha(Rgba c, double a);

struct Pt {
    double x = 0, y = 0;
};
using Pts = std::vector<Pt>;

// The ink every shape is outlined in.
extern const Rgba kInk;

class Pen {
  public:
    explicit Pen(cairo_t* cr) : cr_(cr) {}
    cairo_t* cr() const { return cr_; }

    // Path builders: each adds a closed sub-path to the current path.
    Pen& Ellipse(double cx, double cy, double rx, double ry, double angleDeg = 0);
    Pen& Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }
    Pen& Poly(const Pts& pts);
    // A closed Catmull-Rom spline through the points: blobs, cloaks, heads.
    Pen& Blob(const Pts& pts);
    // A band along a spline through the points, `w0` wide at the start and
    // `w1` at the end, with round ends: tails, tentacles, horns, limbs.
    Pen& Tube(const Pts& pts, double w0, double w1);
    Pen& RoundRect(double x, double y, double w, double h, double r);

    // Finishing the current path (each clears it).
    void Fill(Rgba c);
    // Shaded from light (upper left) to dark (lower right), then inked.
    void Body(Rgba c, double ink = 3);
    // Flat fill then ink.
    void Flat(Rgba c, double ink = 3);
    void Stroke(Rgba c, double width);

    // Open lines.
    void Line(const Pts& pts, Rgba c, double width, bool smooth = false);
    // A line with an ink edge: straps, bowstrings, whiskers that must read.
    void InkedLine(const Pts& pts, Rgba c, double width, double ink = 2.5, bool smooth = false);

    // Soft radial light, added without ink.
    void Glow(double cx, double cy, double r, Rgba c);
    // A glowing eye: halo, bright core, dark slit optional.
    void Eye(double cx, double cy, double r, Rgba c, bool slit = false);
    // A round cartoon eye: white, pupil looking towards +x.
    void RoundEye(double cx, double cy, double r, double look = 0.35, Rgba iris = Hex(0x1a1420));
    // A row of `n` teeth between two points, pointing along `dir` (+1 down, -1 up).
    void Teeth(Pt a, Pt b, int n, double len, int dir, Rgba c = Hex(0xf2ead6));
    // A gold coin seen at an angle.
    void Coin(double cx, double cy, double r, double squash = 1, double angleDeg = 0);
    // A five-pointed star.
    Pen& Star(double cx, double cy, double rOut, double rIn, double angleDeg = -90);

    void Save() { cairo_save(cr_); }
    void Restore() { cairo_restore(cr_); }
    void Translate(double x, double y) { cairo_translate(cr_, x, y); }
    void Rotate(double deg);
    void Scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }

  private:
    void Source(Rgba c);
    void SplineTo(const Pts& pts, bool closed);
    cairo_t* cr_;
};

}  // namespace figures

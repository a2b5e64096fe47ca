/*
 * Builds shapes as cairo paths and paints them in an inked cartoon style. The shape methods add to
 * the context's current path and return the pen, so a call such as Fill, Body, Flat or Stroke can
 * be chained to paint that path and clear it. A shape left unpainted stays in the path and is
 * painted along with the next one. Eyes, teeth and coins are stacks of these basic steps, where
 * later layers cover earlier ones.
 */
#include "pen.h"

#include <algorithm>
#include <cmath>

namespace figures {

namespace {
constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180; }
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

const Rgba kInk = {0.05, 0.04, 0.07, 1};

// Takes 0xRRGGBB and ignores higher bits, since alpha is separate: 0x4cb8c4 gives about 0.30,
// 0.72, 0.77.
Rgba Hex(std::uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}
// Alpha is blended too, and t is not clamped here, so values outside 0 to 1 overshoot the two
// colours.
Rgba Mix(Rgba x, Rgba y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Rgba Lighter(Rgba c, double t) { return Mix(c, {1, 1, 1, c.a}, Clamp01(t)); }
Rgba Darker(Rgba c, double t) { return Mix(c, {0, 0, 0, c.a}, Clamp01(t)); }
Rgba WithAlpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

void Pen::Source(Rgba c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Pen::Rotate(double deg) { cairo_rotate(cr_, Rad(deg)); }

// A unit circle is stretched by a temporary transform. Restoring it before any painting keeps the
// outline evenly thick, because cairo keeps the path but takes the line width from the transform
// at stroke time. Both radii must be non-zero, as cairo rejects a scale of zero.
Pen& Pen::Ellipse(double cx, double cy, double rx, double ry, double angleDeg) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_rotate(cr_, Rad(angleDeg));
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr_);
    cairo_restore(cr_);
    return *this;
}

Pen& Pen::Poly(const Pts& pts) {
    if (pts.empty()) return *this;
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    cairo_close_path(cr_);
    return *this;
}

// Draws a Catmull-Rom curve through the points as Bezier pieces. The caller must already have
// moved to p[0]. A closed curve wraps its neighbours round (index -1 of 12 is 11); an open one
// repeats its end points.
void Pen::SplineTo(const Pts& p, bool closed) {
    const int n = static_cast<int>(p.size());
    auto at = [&](int i) {
        if (closed) return p[static_cast<size_t>((i % n + n) % n)];
        return p[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each handle is a sixth of the span between the neighbours: for p0 = (98, 232), p1 = (78,
        // 238), p2 = (76, 206) the first is about (74.3, 233.7).
        cairo_curve_to(cr_, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
}

Pen& Pen::Blob(const Pts& pts) {
    if (pts.size() < 3) return Poly(pts);
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    SplineTo(pts, true);
    cairo_close_path(cr_);
    return *this;
}

// Outlines a curved band whose full width goes from w0 to w1 in step with the distance along it.
// Fewer than two points add nothing to the path.
Pen& Pen::Tube(const Pts& pts, double w0, double w1) {
    if (pts.size() < 2) return *this;
    // Sample the centre line.
    Pts c;
    const int n = static_cast<int>(pts.size());
    auto at = [&](int i) { return pts[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
    constexpr int kSteps = 10;
    for (int i = 0; i < n - 1; ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int s = 0; s < kSteps; ++s) {
            double t = static_cast<double>(s) / kSteps, t2 = t * t, t3 = t2 * t;
            // Gives b at t = 0 and would give cc at t = 1, a point left to the next segment so
            // that no joint is sampled twice.
            auto cr = [&](double a, double b, double cc, double d) {
                return 0.5 * ((2 * b) + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t2 + (-a + 3 * b - 3 * cc + d) * t3);
            };
            c.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // Adds the end that the loop leaves out: three points make 2 * 10 + 1 = 21 samples.
    c.push_back(pts.back());
    const size_t m = c.size();
    std::vector<double> len(m, 0);
    for (size_t i = 1; i < m; ++i) len[i] = len[i - 1] + std::hypot(c[i].x - c[i - 1].x, c[i].y - c[i - 1].y);
    // The floor avoids dividing by zero when all the points coincide.
    const double total = std::max(len.back(), 1e-6);
    std::vector<double> ang(m);
    for (size_t i = 0; i < m; ++i) {
        Pt a = c[i == 0 ? 0 : i - 1], b = c[i + 1 < m ? i + 1 : m - 1];
        ang[i] = std::atan2(b.y - a.y, b.x - a.x);
    }
    // Half the width, as a radius: from 22 to 6 it is 11 at the start, 7 halfway and 3 at the end.
    auto width = [&](size_t i) { return (w0 + (w1 - w0) * len[i] / total) / 2; };
    auto side = [&](size_t i, double sgn) {
        double a = ang[i] + sgn * kPi / 2, w = width(i);
        return Pt{c[i].x + std::cos(a) * w, c[i].y + std::sin(a) * w};
    };
    Pt s = side(0, -1);
    cairo_move_to(cr_, s.x, s.y);
    for (size_t i = 1; i < m; ++i) {
        Pt q = side(i, -1);
        cairo_line_to(cr_, q.x, q.y);
    }
    // The cap turns from one side to the other where the return trip begins. A width near zero
    // gets no cap and ends in a sharp point.
    if (width(m - 1) > 0.01) cairo_arc(cr_, c[m - 1].x, c[m - 1].y, width(m - 1), ang[m - 1] - kPi / 2, ang[m - 1] + kPi / 2);
    // The test decrements before the body runs, so the unsigned index covers m - 1 down to 0
    // without wrapping.
    for (size_t i = m; i-- > 0;) {
        Pt q = side(i, 1);
        cairo_line_to(cr_, q.x, q.y);
    }
    if (width(0) > 0.01) cairo_arc(cr_, c[0].x, c[0].y, width(0), ang[0] + kPi / 2, ang[0] + 3 * kPi / 2);
    cairo_close_path(cr_);
    return *this;
}

Pen& Pen::RoundRect(double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that the corner arcs cannot overlap.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr_, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr_);
    return *this;
}

// Ten corners 36 degrees apart alternate between the radii. The first outer point lies at
// angleDeg, where 0 is right and -90 is up.
Pen& Pen::Star(double cx, double cy, double rOut, double rIn, double angleDeg) {
    for (int i = 0; i < 10; ++i) {
        double a = Rad(angleDeg + i * 36.0), r = (i % 2 == 0) ? rOut : rIn;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr_, x, y);
        else
            cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
    return *this;
}

void Pen::Fill(Rgba c) {
    Source(c);
    cairo_fill(cr_);
}

void Pen::Body(Rgba c, double ink) {
    double x1, y1, x2, y2;
    // The shading follows the shape's own bounds, so they are read before the fill: a box from (0,
    // 0) to (100, 100) is lit along (20, 0) to (70, 100).
    cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(x1 + (x2 - x1) * 0.2, y1, x1 + (x2 - x1) * 0.7, y2);
    Rgba hi = Lighter(c, 0.28), mid = c, lo = Darker(c, 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, mid.r, mid.g, mid.b, mid.a);
    cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr_, g);
    cairo_fill_preserve(cr_);
    // The context holds its own reference to the pattern, so only ours is dropped.
    cairo_pattern_destroy(g);
    if (ink > 0) {
        Stroke(kInk, ink);
    } else {
        // The fill kept the path for the outline; without ink it must be cleared or it would join
        // the next shape.
        cairo_new_path(cr_);
    }
}

void Pen::Flat(Rgba c, double ink) {
    Source(c);
    cairo_fill_preserve(cr_);
    if (ink > 0)
        Stroke(kInk, ink);
    else
        cairo_new_path(cr_);
}

// The width is in current units, so ink shrinks with the figure: 2 under a scale of 0.74 draws as
// 1.48.
void Pen::Stroke(Rgba c, double width) {
    Source(c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Pen::Line(const Pts& pts, Rgba c, double width, bool smooth) {
    if (pts.size() < 2) return;
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    if (smooth)
        SplineTo(pts, false);
    else
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    Stroke(c, width);
}

void Pen::InkedLine(const Pts& pts, Rgba c, double width, double ink, bool smooth) {
    // The wider dark line goes first: width 4 with ink 1.5 lays down 7 and leaves 1.5 showing on
    // each side.
    Line(pts, kInk, width + 2 * ink, smooth);
    Line(pts, c, width, smooth);
}

// Fades to nothing exactly at r, so no edge shows. The path must be empty beforehand, or it is
// filled with the glow too.
void Pen::Glow(double cx, double cy, double r, Rgba c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 0.4, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr_, g);
    cairo_arc(cr_, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
}

void Pen::Eye(double cx, double cy, double r, Rgba c, bool slit) {
    Glow(cx, cy, r * 2.6, WithAlpha(c, 0.55));
    Ellipse(cx, cy, r, r * 0.8).Flat(Lighter(c, 0.35), 1.5);
    Circle(cx - r * 0.25, cy - r * 0.25, r * 0.35).Fill({1, 1, 1, 0.9});
    if (slit) Ellipse(cx + r * 0.1, cy, r * 0.18, r * 0.7).Fill(kInk);
}

// `look` shifts the iris sideways in units of r. The iris has half the eye's radius, so 0.5 brings
// it to the rim.
void Pen::RoundEye(double cx, double cy, double r, double look, Rgba iris) {
    Circle(cx, cy, r).Flat(Hex(0xf4f0e6), 2);
    Circle(cx + r * look, cy + r * 0.05, r * 0.5).Fill(iris);
    Circle(cx + r * look - r * 0.15, cy - r * 0.15, r * 0.16).Fill({1, 1, 1, 1});
}

void Pen::Teeth(Pt a, Pt b, int n, double len, int dir, Rgba c) {
    if (n <= 0) return;
    const double dx = (b.x - a.x) / n, dy = (b.y - a.y) / n;
    // dx and dy span one tooth, so l / n is the length of one base and the normal has length 1.
    // The ends must differ, since this length is a divisor.
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    // The teeth point along the normal of the row, to the side `dir` says.
    const double nx = -dy / (l / n) * dir, ny = dx / (l / n) * dir;
    for (int i = 0; i < n; ++i) {
        Pt p{a.x + dx * i, a.y + dy * i}, q{a.x + dx * (i + 1), a.y + dy * (i + 1)};
        Pt tip{(p.x + q.x) / 2 + nx * len, (p.y + q.y) / 2 + ny * len};
        Poly({p, q, tip}).Flat(c, 1.6);
    }
}

void Pen::Coin(double cx, double cy, double r, double squash, double angleDeg) {
    Save();
    Translate(cx, cy);
    Rotate(angleDeg);
    // A darker disc slightly lower shows below the face as the coin's thickness.
    Ellipse(0, r * 0.12 * squash, r, r * squash).Flat(Hex(0x9a6a12), 2.2);
    Ellipse(0, 0, r, r * squash).Body(Hex(0xf0c030), 2.2);
    Ellipse(0, 0, r * 0.62, r * 0.62 * squash).Stroke(Hex(0xb88a1a), std::max(1.0, r * 0.12));
    Ellipse(-r * 0.3, -r * 0.3 * squash, r * 0.22, r * 0.12 * squash, -30).Fill({1, 1, 0.85, 0.8});
    Restore();
}

}  // namespace figures

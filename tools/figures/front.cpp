#include "front.h"

#include <cmath>

namespace figures {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The letters stand on one line, a cap height tall.
constexpr double kTop = 44, kBase = 150, kMid = (kTop + kBase) / 2, kBar = 20;

void MoveTo(cairo_t* cr, double x, double y) { cairo_move_to(cr, x, y); }
void LineTo(cairo_t* cr, double x, double y) { cairo_line_to(cr, x, y); }

// The centre lines of the letters, as one path (the O is drawn apart).
void LetterPath(cairo_t* cr) {
    // V
    MoveTo(cr, 24, kTop);
    LineTo(cr, 54, kBase);
    LineTo(cr, 84, kTop);
    // R
    double x = 210;
    MoveTo(cr, x, kBase);
    LineTo(cr, x, kTop);
    LineTo(cr, x + 26, kTop);
    cairo_arc(cr, x + 26, kTop + 27, 27, -kPi / 2, kPi / 2);
    LineTo(cr, x, kTop + 54);
    MoveTo(cr, x + 22, kTop + 54);
    LineTo(cr, x + 54, kBase);
    // L
    x = 304;
    MoveTo(cr, x, kTop);
    LineTo(cr, x, kBase);
    LineTo(cr, x + 44, kBase);
    // U
    x = 384;
    MoveTo(cr, x, kTop);
    LineTo(cr, x, kBase - 28);
    cairo_arc_negative(cr, x + 28, kBase - 28, 28, kPi, 0);
    LineTo(cr, x + 56, kTop);
    // N
    x = 470;
    MoveTo(cr, x, kBase);
    LineTo(cr, x, kTop);
    LineTo(cr, x + 50, kBase);
    LineTo(cr, x + 50, kTop);
    // E
    x = 548;
    MoveTo(cr, x + 34, kTop);
    LineTo(cr, x, kTop);
    LineTo(cr, x, kBase);
    LineTo(cr, x + 34, kBase);
    MoveTo(cr, x, kMid);
    LineTo(cr, x + 26, kMid);
}

constexpr double kMawX = 146, kMawR = 42;

void MawRing(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, kMawX, kMid, kMawR, 0, 2 * kPi);
}

// The letters' gold: light at the top, a darker amber below.
cairo_pattern_t* GoldGradient() {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kTop - kBar / 2, 0, kBase + kBar / 2);
    cairo_pattern_add_color_stop_rgb(g, 0.00, 1.00, 0.95, 0.70);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.96, 0.74, 0.26);
    cairo_pattern_add_color_stop_rgb(g, 1.00, 0.66, 0.36, 0.10);
    return g;
}

void Strokes(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    LetterPath(cr);
    cairo_stroke(cr);
    MawRing(cr);
    cairo_stroke(cr);
}

// A drop of gold hanging from a bar's lower edge.
void Drip(Pen& p, double x, double y, double len) {
    p.Blob({{x - 6, y - 4}, {x + 6, y - 4}, {x + 4, y + len * 0.6}, {x, y + len}, {x - 4, y + len * 0.6}});
}

}  // namespace

void PaintLogo(Pen& p) {
    cairo_t* cr = p.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 2.5);
    // A violet light from the maw behind everything, and a soft shadow.
    p.Glow(kMawX, kMid, 110, Hex(0x7a4cd0, 0.45));
    cairo_save(cr);
    cairo_translate(cr, 0, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    Strokes(cr, kBar + 14);
    cairo_restore(cr);
    // The ink edge.
    cairo_set_source_rgb(cr, 0x0b / 255.0, 0x0a / 255.0, 0x10 / 255.0);
    Strokes(cr, kBar + 10);
    // The maw's throat: dark violet, deeper at the back, with a glint.
    cairo_pattern_t* throat = cairo_pattern_create_radial(kMawX, kMid + 8, 4, kMawX, kMid, kMawR);
    cairo_pattern_add_color_stop_rgb(throat, 0, 0x5a / 255.0, 0x22 / 255.0, 0x8a / 255.0);
    cairo_pattern_add_color_stop_rgb(throat, 1, 0x14 / 255.0, 0x08 / 255.0, 0x20 / 255.0);
    cairo_set_source(cr, throat);
    cairo_arc(cr, kMawX, kMid, kMawR - kBar / 2 + 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(throat);
    // Teeth along the top and the bottom of the ring, pointing inwards.
    const double in = kMawR - kBar / 2;
    p.Teeth({kMawX - in * 0.86, kMid - in * 0.45}, {kMawX + in * 0.86, kMid - in * 0.45}, 5, 15, 1);
    p.Teeth({kMawX - in * 0.80, kMid + in * 0.52}, {kMawX + in * 0.80, kMid + in * 0.52}, 4, 13, -1);
    // Two eyes far down the throat.
    p.Eye(kMawX - 9, kMid + 4, 3.2, Hex(0xffd060));
    p.Eye(kMawX + 9, kMid + 4, 3.2, Hex(0xffd060));
    // The gold bars.
    cairo_pattern_t* gold = GoldGradient();
    cairo_set_source(cr, gold);
    Strokes(cr, kBar);
    // Drips under the R's leg and the E's foot.
    Drip(p, 262, kBase + 6, 26);
    cairo_set_source_rgb(cr, 0.93, 0.66, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0x0b / 255.0, 0x0a / 255.0, 0x10 / 255.0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Drip(p, 566, kBase + 6, 18);
    cairo_set_source_rgb(cr, 0.93, 0.66, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0x0b / 255.0, 0x0a / 255.0, 0x10 / 255.0);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
    // A pale shine along the upper edge of every bar.
    cairo_save(cr);
    cairo_translate(cr, -2, -6);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 0.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Strokes(cr, 3);
    cairo_restore(cr);
    // A spark on the V and one on the E.
    p.Star(28, kTop - 4, 12, 3, -90).Fill({1, 1, 0.95, 0.95});
    p.Star(584, kBase - 2, 8, 2, -90).Fill({1, 1, 0.95, 0.85});
}

void PaintHalo(Pen& p, int size) {
    const double c = size / 2.0, r = size / 2.0 - 2;
    cairo_t* cr = p.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(g, 0.00, 0.78, 0.84, 1.00, 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0.62, 0.70, 1.00, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 0.86, 0.55, 0.62, 0.96, 0.10);
    cairo_pattern_add_color_stop_rgba(g, 1.00, 0.55, 0.62, 0.96, 0.00);
    cairo_set_source(cr, g);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A thin ring where the light ends: the figure stands in a lit circle.
    p.Circle(c, c, r * 0.84).Stroke({0.80, 0.86, 1.00, 0.30}, size / 96.0);
}

void PaintSocket(Pen& p, int size) {
    const double c = size / 2.0, u = size / 128.0;
    cairo_t* cr = p.cr();
    // The stone rim, lit from the upper left.
    p.Circle(c, c, 58 * u).Body(Hex(0x4a5168), 3 * u);
    // The hollow: dark, its upper edge in shadow, its floor a little lighter.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c - 46 * u, 0, c + 46 * u);
    cairo_pattern_add_color_stop_rgb(g, 0, 0x0a / 255.0, 0x0b / 255.0, 0x10 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0x1e / 255.0, 0x22 / 255.0, 0x30 / 255.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, c, c, 46 * u, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    p.Circle(c, c, 46 * u).Stroke(kInk, 2.5 * u);
    // Five rivets round the rim, one for each slot a hero has.
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        p.Circle(c + std::cos(a) * 52 * u, c + std::sin(a) * 52 * u, 3.6 * u).Body(Hex(0x8a92a8), 1.2 * u);
    }
    // A dashed ring inside the hollow: something may be put here.
    cairo_set_source_rgba(cr, 0.66, 0.70, 0.80, 0.55);
    cairo_set_line_width(cr, 3 * u);
    const double dash[] = {7 * u, 7 * u};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_arc(cr, c, c, 32 * u, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A faint plus in the middle.
    p.Line({{c - 10 * u, c}, {c + 10 * u, c}}, {0.66, 0.70, 0.80, 0.5}, 3 * u);
    p.Line({{c, c - 10 * u}, {c, c + 10 * u}}, {0.66, 0.70, 0.80, 0.5}, 3 * u);
}

void PaintBurst(Pen& p, int size) {
    const double c = size / 2.0, u = size / 256.0;
    cairo_t* cr = p.cr();
    p.Glow(c, c, 120 * u, Hex(0xffd870, 0.55));
    // Twelve rays, long and short by turns.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6, len = (i % 2 ? 84 : 120) * u, w = (i % 2 ? 0.09 : 0.12);
        cairo_move_to(cr, c + std::cos(a - w) * 26 * u, c + std::sin(a - w) * 26 * u);
        cairo_line_to(cr, c + std::cos(a) * len, c + std::sin(a) * len);
        cairo_line_to(cr, c + std::cos(a + w) * 26 * u, c + std::sin(a + w) * 26 * u);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 20 * u, c, c, 120 * u);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.97, 0.80, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.78, 0.30, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    p.Glow(c, c, 40 * u, {1, 1, 0.94, 0.95});
    // Sparks between the rays.
    for (int i = 0; i < 6; ++i) {
        const double a = kPi / 12 + i * kPi / 3, d = (i % 2 ? 72 : 96) * u;
        p.Star(c + std::cos(a) * d, c + std::sin(a) * d, 9 * u, 2.5 * u).Fill({1, 1, 0.9, 0.95});
    }
}

}  // namespace figures

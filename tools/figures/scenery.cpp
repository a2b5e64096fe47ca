/*
 * Draws the menu icons, the dungeon wall, the stone ledge and the devour swirl onto a Pen's cairo
 * context. PaintIcon maps a name to one of the small painters above it, and IconNames lists the
 * same names. Shapes are laid back to front, so later ones hide the ends and edges of earlier ones
 * and the order of calls matters. Where Pen has no fitting builder, a painter lays the path on
 * p.cr() itself and lets a Pen finishing call paint and clear it. Random detail comes from a
 * Scatter seeded inside each call, so no state passes between calls.
 */
#include "scenery.h"

#include <cmath>
#include <cstdint>

namespace figures {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small fixed-seed generator: the backdrop's scatter is the same on every run.
class Scatter {
  public:
    explicit Scatter(std::uint32_t seed) : s_(seed) {}
    double Next() {
        // The multiplication wraps modulo 2^32 by the rules of unsigned arithmetic. Each call
        // moves the state on, so an added or removed draw changes all the scatter that follows it
        // in the same picture.
        s_ = s_ * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, as the low bits of such a generator repeat quickly, and divides
        // by 2^24: the result is from 0 up to, but not including, 1.
        return static_cast<double>(s_ >> 8) / 16777216.0;
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

  private:
    std::uint32_t s_;
};

// Pale, so that a menu can tint them with its own colour.
const Rgba kPale = Hex(0xe4e0ec);
const Rgba kGold = Hex(0xf0c030);

void Diamond(Pen& p) {
    const Rgba c = Hex(0x56c8f0);
    p.Poly({{28, 22}, {68, 22}, {86, 42}, {48, 82}, {10, 42}}).Body(c);
    p.Poly({{28, 22}, {40, 42}, {10, 42}}).Fill(Lighter(c, 0.5));
    p.Poly({{40, 42}, {56, 42}, {48, 82}}).Fill(Lighter(c, 0.25));
    p.Poly({{68, 22}, {86, 42}, {56, 42}}).Fill(Darker(c, 0.15));
    p.Line({{10, 42}, {86, 42}}, kInk, 2);
    p.Line({{28, 22}, {40, 42}, {48, 22}, {56, 42}, {68, 22}}, kInk, 2);
    p.Line({{40, 42}, {48, 82}, {56, 42}}, kInk, 2);
    // The facets were filled over the inner half of Body's ink line, so the outline is stroked
    // again.
    p.Poly({{28, 22}, {68, 22}, {86, 42}, {48, 82}, {10, 42}}).Stroke(kInk, 3);
    p.Star(30, 30, 7, 2).Fill({1, 1, 1, 0.9});
}

void Gold(Pen& p) {
    p.Coin(36, 60, 24, 1, -10);
    p.Coin(58, 40, 28);
}

void StarIcon(Pen& p) {
    p.Star(48, 51, 42, 18).Body(Hex(0xffd040));
    p.Star(48, 51, 26, 11).Fill(Hex(0xffe888, 0.7));
}

void Gear(Pen& p) {
    cairo_t* cr = p.cr();
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points make a tooth, pi/16 apart before the 0.06 shift. Measured from the top, the
        // first tooth has its root at -0.06, its tip from 0.136 to 0.453 and its other root at
        // 0.649; the next starts at 0.725. The shift widens the teeth and narrows the gaps.
        const double a = (i / 4.0) * 2 * kPi / teeth - kPi / 2 + (i % 4 >= 2 ? 0.06 : -0.06);
        const double r = (i % 4 == 1 || i % 4 == 2) ? 42 : 32;
        const double x = 48 + std::cos(a) * r, y = 48 + std::sin(a) * r;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    p.Circle(48, 48, 13);
    // The circle joins the gear's outline in one path. Under even-odd its inside counts as
    // outside, whichever way it winds, which leaves the axle hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    p.Body(kPale);
    // The fill rule stays in the cairo state, so it is put back before other shapes with
    // overlapping parts are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Back(Pen& p) { p.Tube({{62, 14}, {30, 48}, {62, 82}}, 17, 17).Body(kPale); }

void Close(Pen& p) {
    p.Tube({{18, 18}, {78, 78}}, 16, 16).Body(kPale);
    p.Tube({{78, 18}, {18, 78}}, 16, 16).Body(kPale);
}

void Lock(Pen& p) {
    // The shackle goes first: its legs end at y 48, behind the case, which starts at y 42.
    p.Tube({{28, 48}, {28, 26}, {48, 10}, {68, 26}, {68, 48}}, 12, 12).Body(Hex(0xa8aeba));
    p.RoundRect(14, 42, 68, 48, 9).Body(kGold);
    p.Circle(48, 60, 8).Fill(kInk);
    p.Poly({{44, 62}, {52, 62}, {55, 78}, {41, 78}}).Fill(kInk);
}

void Heart(Pen& p) {
    cairo_t* cr = p.cr();
    cairo_move_to(cr, 48, 86);
    cairo_curve_to(cr, 20, 66, 4, 48, 8, 30);
    // Each curve on the left has its mirror on the right, with x becoming 96 - x (12 and 84, 40
    // and 56). Change both together to keep the heart even.
    cairo_curve_to(cr, 12, 10, 40, 6, 48, 28);
    cairo_curve_to(cr, 56, 6, 84, 10, 88, 30);
    cairo_curve_to(cr, 92, 48, 76, 66, 48, 86);
    cairo_close_path(cr);
    p.Body(Hex(0xe03848));
    p.Ellipse(28, 30, 9, 6, -40).Fill({1, 1, 1, 0.55});
}

void Sword(Pen& p) {
    p.Save();
    // The sword is drawn upright around the origin and turned about the middle of the stage. The
    // pommel's centre, 47 out, lands about 33 away along each axis, so with its radius of 6 it
    // stays within the 48 available.
    p.Translate(48, 48);
    p.Rotate(45);
    p.Poly({{-7, -24}, {-7, 30}, {0, 40}, {7, 30}, {7, -24}}).Body(Hex(0xdfe4ee));
    p.Line({{0, -22}, {0, 34}}, Hex(0x9aa2b0), 2);
    p.RoundRect(-20, -30, 40, 9, 3).Body(kGold, 2.5);
    p.RoundRect(-5, -46, 10, 17, 3).Body(Hex(0x7a4a2a), 2.5);
    p.Circle(0, -47, 6).Body(kGold, 2.5);
    p.Restore();
}

void Shield(Pen& p) {
    cairo_t* cr = p.cr();
    cairo_move_to(cr, 14, 14);
    cairo_line_to(cr, 82, 14);
    cairo_curve_to(cr, 84, 50, 72, 74, 48, 88);
    cairo_curve_to(cr, 24, 74, 12, 50, 14, 14);
    cairo_close_path(cr);
    p.Body(Hex(0x4a78c0));
    // Body cleared the path, so the right half is laid again from x 48 for the shade, and then the
    // whole outline for the rim, which covers the shade's outer edge.
    cairo_move_to(cr, 48, 14);
    cairo_line_to(cr, 82, 14);
    cairo_curve_to(cr, 84, 50, 72, 74, 48, 88);
    cairo_close_path(cr);
    p.Fill(Hex(0x2a4c88, 0.6));
    cairo_move_to(cr, 14, 14);
    cairo_line_to(cr, 82, 14);
    cairo_curve_to(cr, 84, 50, 72, 74, 48, 88);
    cairo_curve_to(cr, 24, 74, 12, 50, 14, 14);
    cairo_close_path(cr);
    p.Stroke(Hex(0xd8dde6), 4);
    p.Star(48, 44, 14, 6).Flat(kGold, 2);
}

}  // namespace

const std::vector<std::string>& IconNames() {
    // Built on the first call and kept, so the returned reference stays valid. A new icon needs
    // its name both here and in PaintIcon.
    static const std::vector<std::string> names = {"icon_diamond", "icon_gold", "icon_star",  "icon_setting",
                                                   "icon_back",    "icon_close", "icon_lock", "icon_heart",
                                                   "icon_sword",   "icon_shield"};
    return names;
}

bool PaintIcon(Pen& p, const std::string& name) {
    if (name == "icon_diamond") Diamond(p);
    else if (name == "icon_gold") Gold(p);
    else if (name == "icon_star") StarIcon(p);
    else if (name == "icon_setting") Gear(p);
    else if (name == "icon_back") Back(p);
    else if (name == "icon_close") Close(p);
    else if (name == "icon_lock") Lock(p);
    else if (name == "icon_heart") Heart(p);
    else if (name == "icon_sword") Sword(p);
    else if (name == "icon_shield") Shield(p);
    else return false;
    return true;
}

// Stone blocks of a shaft wall, low in contrast so that text reads over them.
void PaintDungeon(Pen& p, int w, int h) {
    cairo_t* cr = p.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0x1a / 255.0, 0x1d / 255.0, 0x28 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0x0d / 255.0, 0x0e / 255.0, 0x14 / 255.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // This drops only the function's own reference; the context holds another for as long as the
    // gradient is its source.
    cairo_pattern_destroy(g);
    Scatter rnd(20240611u);
    const double bw = 90, bh = 44;
    for (int row = 0; row * bh < h; ++row) {
        // Odd rows start at -45, half a block to the left, so the joints are staggered and no gap
        // opens at the left edge.
        const double off = (row % 2) * bw / 2;
        for (double x = -off; x < w; x += bw) {
            // One offset serves all three channels, so blocks differ in brightness and hardly in
            // hue.
            const double v = rnd.Range(-0.05, 0.05);
            p.RoundRect(x + 3, row * bh + 3, bw - 6, bh - 6, 5).Fill({0.20 + v, 0.22 + v, 0.30 + v, 0.22});
            // About one block in eight gets a crack, which takes three more draws.
            if (rnd.Next() < 0.12)
                p.Line({{x + rnd.Range(10, 40), row * bh + 6}, {x + rnd.Range(30, 60), row * bh + bh / 2},
                        {x + rnd.Range(40, 80), row * bh + bh - 6}},
                       {0, 0, 0, 0.25}, 1.5);
        }
    }
    // The shaft falls away into darkness in the middle and further down.
    g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.02, 0.02, 0.04, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.1);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Two torches, far apart, and chains hanging into the dark.
    p.Glow(40, 420, 220, Hex(0xff9040, 0.16));
    // Torches and chains stand at fixed coordinates and do not follow w and h.
    p.Glow(680, 860, 220, Hex(0xff9040, 0.14));
    p.Glow(40, 420, 30, Hex(0xffc070, 0.35));
    p.Glow(680, 860, 30, Hex(0xffc070, 0.3));
    for (double cx : {170.0, 560.0}) {
        const double len = cx < 300 ? 520 : 340;
        // Links are 24 tall and 22 apart, so neighbours overlap by 2. The first is centred at -10,
        // which makes the chain come in from above the picture.
        for (double y = -10; y < len; y += 22) p.Ellipse(cx, y, 6, 12).Stroke(Hex(0x3a3e4c, 0.8), 3);
    }
    for (int i = 0; i < 40; ++i)
        p.Circle(rnd.Range(0, w), rnd.Range(0, h), rnd.Range(1, 2.4)).Fill(Hex(0xffd0a0, rnd.Range(0.08, 0.25)));
    // Clear within 0.3 h of the centre and darkest from 0.75 h outwards, since a cairo gradient
    // carries its last colour on past its end. Painted last, it dims the torches too.
    g = cairo_pattern_create_radial(w / 2.0, h * 0.45, h * 0.3, w / 2.0, h * 0.45, h * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.5);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// A stone ledge seen slightly from above: a worn top, a block face, rock
// hanging under it; open above the top so the fighters' feet overlap it.
void PaintLedge(Pen& p, int w, int h) {
    cairo_t* cr = p.cr();
    Scatter rnd(77u);
    const double top = 18, lip = 48, face = 118;
    // Hanging rock under the face.
    cairo_move_to(cr, 0, face - 4);
    for (double x = 0; x <= w; x += 40) {
        // Tips hang between y 132 and h - 4: for h 200, down to 196 at most. This counts on h
        // being more than 136.
        cairo_line_to(cr, x + 14, face + rnd.Range(14, h - face - 4));
        cairo_line_to(cr, x + 40, face + rnd.Range(0, 12));
    }
    cairo_line_to(cr, w, face - 4);
    cairo_close_path(cr);
    p.Body(Hex(0x252833), 3);
    p.Poly({{0, lip}, {static_cast<double>(w), lip}, {static_cast<double>(w), face}, {0, face}}).Body(Hex(0x343846), 0);
    for (int row = 0; row < 2; ++row) {
        // Two courses of 35 each, at y 48 and 83, the second shifted by half a block.
        const double y0 = lip + row * (face - lip) / 2, off = row * 45;
        for (double x = -off; x < w; x += 90)
            p.RoundRect(x + 2, y0 + 2, 86, (face - lip) / 2 - 4, 4)
                .Flat({0.22 + rnd.Range(-0.03, 0.03), 0.23, 0.29, 1}, 2);
    }
    // The walked-on top, lighter, with a bright lip.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, lip);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.43, 0.50);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.31, 0.38);
    cairo_move_to(cr, 0, top + 4);
    for (double x = 0; x <= w; x += 60) cairo_line_to(cr, x, top + rnd.Range(0, 4));
    cairo_line_to(cr, w, lip);
    cairo_line_to(cr, 0, lip);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    // The path is preserved because the ink stroke below needs the same worn edge, whose random
    // points could not be drawn again.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    p.Stroke(kInk, 3);
    p.Line({{0, lip}, {static_cast<double>(w), lip}}, Hex(0x8a8ea0, 0.6), 2);
    for (int i = 0; i < 9; ++i) {
        // A crack reaches at most 50 to the right of x, so it ends 10 or more short of the right
        // edge.
        const double x = rnd.Range(20, w - 60.0);
        p.Line({{x, top + 8}, {x + rnd.Range(10, 30), top + 16}, {x + rnd.Range(20, 50), lip - 6}}, {0, 0, 0, 0.35}, 1.8);
    }
    for (int i = 0; i < 14; ++i)
        p.Ellipse(rnd.Range(0, w), rnd.Range(top + 6, lip - 4), rnd.Range(6, 18), 3).Fill(Hex(0x3e5a3a, 0.35));
}

// The devouring maw: a swirl closing on a dark throat ringed with teeth.
void PaintEatEffect(Pen& p, int size) {
    const double c = size / 2.0;
    p.Glow(c, c, c, Hex(0x8a2be2, 0.55));
    for (int arm = 0; arm < 6; ++arm) {
        Pts pts;
        for (int i = 0; i <= 8; ++i) {
            // Along an arm the radius shrinks from 0.92 c to 0.30 c while the angle turns by 2.4
            // radians. The end lies inside the throat's 0.36 c, so the disc drawn next covers it.
            const double t = i / 8.0, a = arm * kPi / 3 + t * 2.4, r = c * (0.92 - 0.62 * t);
            pts.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
        }
        p.Tube(pts, 4, 26).Body(arm % 2 ? Hex(0x7a2aa8, 0.85) : Hex(0xb02a50, 0.85), 2);
    }
    p.Circle(c, c, c * 0.36).Flat(Hex(0x0a0410), 3);
    for (int i = 0; i < 12; ++i) {
        // Neighbouring teeth share a corner on the rim. For size 200 the rim is at 36 and the tips
        // at about 22, just outside the last glow's radius of 20.
        const double a0 = i * kPi / 6, a1 = a0 + kPi / 6, am = (a0 + a1) / 2, r = c * 0.36;
        p.Poly({{c + std::cos(a0) * r, c + std::sin(a0) * r},
                {c + std::cos(a1) * r, c + std::sin(a1) * r},
                {c + std::cos(am) * r * 0.62, c + std::sin(am) * r * 0.62}})
            .Flat(Hex(0xf2ead6), 1.5);
    }
    p.Glow(c, c, c * 0.2, Hex(0xff4080, 0.5));
}

}  // namespace figures

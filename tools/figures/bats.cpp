// The bats and what they grow into: a cave bat, a blood-drinker, a winged
// fiend on two legs, and the count who keeps a red moon behind him.

#include <cmath>

#include "painters.h"

namespace figures {

// Builds one closed membrane outline straight on the cairo context, lets Pen fill it, then lays
// the finger bones on top. The tips must run from the leading finger to the trailing one, since
// neighbours are joined in that order. Offsets are signed differences from the shoulder, so the
// same code draws a wing to either side.
void Wing(Pen& p, Pt shoulder, const Pts& tips, Rgba membrane, Rgba bone) {
    // front and back below need at least one tip.
    if (tips.empty()) return;
    cairo_t* cr = p.cr();
    const Pt& t0 = tips.front();
    cairo_move_to(cr, shoulder.x, shoulder.y);
    // Leading edge arches up to the first finger.
    cairo_curve_to(cr, shoulder.x + (t0.x - shoulder.x) * 0.3, shoulder.y - 30, t0.x - (t0.x - shoulder.x) * 0.2,
                   t0.y - 10, t0.x, t0.y);
    // Scalloped trailing edge between the fingers.
    for (size_t i = 1; i < tips.size(); ++i) {
        const Pt a = tips[i - 1], b = tips[i];
        // The midpoint between two tips, pulled 30% towards the shoulder. For the cave bat's first
        // pair, (40,92) and (30,132) with the shoulder at (114,140), the midpoint (35,112) moves
        // to (58.7,120.4).
        const Pt m{(a.x + b.x) / 2 + (shoulder.x - (a.x + b.x) / 2) * 0.3,
                   (a.y + b.y) / 2 + (shoulder.y - (a.y + b.y) / 2) * 0.3};
        // Using m for both control points draws the edge in towards the body between the fingers.
        cairo_curve_to(cr, m.x, m.y, m.x, m.y, b.x, b.y);
    }
    const Pt last = tips.back();
    // Ends 14 below the shoulder rather than on it, which gives the wing root some thickness;
    // closing the path adds that short edge.
    cairo_curve_to(cr, (last.x + shoulder.x) / 2, (last.y + shoulder.y) / 2 + 4, shoulder.x, shoulder.y + 20,
                   shoulder.x, shoulder.y + 14);
    cairo_close_path(cr);
    p.Body(membrane);
    // Each bone bends at its halfway point, raised by 4, so the fingers look jointed instead of
    // straight.
    for (const Pt& t : tips) p.Line({shoulder, {(shoulder.x + t.x) / 2, (shoulder.y + t.y) / 2 - 4}, t}, bone, 3, true);
}

namespace {

// x and y give the middle of the root, which is 6 wide; y grows downwards, so a positive len
// points the fang down.
void Fang(Pen& p, double x, double y, double len) {
    p.Poly({{x - 3, y}, {x + 3, y}, {x, y + len}}).Flat(Hex(0xf6f0e4), 1.4);
}

// w is half the width of the base. The inner ear starts 2 above the base and ends 10 below the
// tip, so the tip must be more than 12 above the base or the inner triangle turns over.
void Ear(Pen& p, Pt base, Pt tip, double w, Rgba c, Rgba inner) {
    p.Poly({{base.x - w, base.y}, tip, {base.x + w, base.y}}).Body(c, 2.5);
    p.Poly({{base.x - w * 0.5, base.y - 2}, {tip.x, tip.y + 10}, {base.x + w * 0.5, base.y - 2}}).Fill(inner);
}

void CaveBat(Pen& p) {
    // Kept as a local through the whole drawing, on top of the grade's scale that PaintBat already
    // holds.
    StageScale big(p, 1.2);
    const Rgba fur = Hex(0x6e5444), wing = Hex(0x4a3a34);
    // Later shapes cover earlier ones: this wing goes behind the body, and the other, slightly
    // lighter, is drawn after it to come forward.
    Wing(p, {114, 140}, {{40, 92}, {30, 132}, {46, 164}, {78, 170}}, wing, Darker(fur, 0.3));
    Ear(p, {112, 118}, {104, 84}, 9, fur, Hex(0xc08070));
    Ear(p, {140, 116}, {148, 82}, 9, fur, Hex(0xc08070));
    p.Ellipse(128, 150, 30, 34).Body(fur);
    p.Ellipse(132, 160, 16, 18).Fill(Lighter(fur, 0.2));
    p.Tube({{120, 182}, {116, 196}}, 5, 3).Body(Darker(fur, 0.2), 2);
    p.Tube({{136, 182}, {140, 196}}, 5, 3).Body(Darker(fur, 0.2), 2);
    Wing(p, {142, 140}, {{216, 92}, {226, 132}, {210, 164}, {178, 170}}, Lighter(wing, 0.08), Darker(fur, 0.3));
    p.RoundEye(124, 138, 8, 0.4);
    p.RoundEye(146, 138, 8, 0.4);
    p.Ellipse(136, 150, 5, 3).Fill(Hex(0x2a1a18));
    Fang(p, 130, 156, 7);
    Fang(p, 142, 156, 7);
}

void VampireBat(Pen& p) {
    const Rgba fur = Hex(0x5a1e28), wing = Hex(0x3e121c);
    // Same layering as the cave bat: one wing behind the body, one in front.
    Wing(p, {112, 128}, {{26, 70}, {14, 120}, {30, 162}, {70, 176}}, wing, Hex(0x8a3a44));
    Ear(p, {110, 104}, {96, 60}, 11, fur, Hex(0xb04050));
    Ear(p, {144, 102}, {158, 58}, 11, fur, Hex(0xb04050));
    p.Ellipse(128, 142, 34, 40).Body(fur);
    p.Tube({{118, 180}, {112, 200}}, 6, 3).Body(Darker(fur, 0.2), 2);
    p.Tube({{138, 180}, {144, 200}}, 6, 3).Body(Darker(fur, 0.2), 2);
    Wing(p, {144, 128}, {{230, 70}, {242, 120}, {226, 162}, {186, 176}}, Lighter(wing, 0.08), Hex(0x8a3a44));
    p.Eye(120, 124, 6, Hex(0xff3040), true);
    p.Eye(146, 124, 6, Hex(0xff3040), true);
    // The open mouth must come before the fangs, which start near its upper edge and hang across
    // it.
    p.Blob({{118, 142}, {150, 142}, {144, 156}, {124, 156}}).Flat(Hex(0x1a0608), 2);
    Fang(p, 124, 144, 14);
    Fang(p, 144, 144, 14);
    // A drop of the last meal.
    p.Blob({{144, 160}, {148, 170}, {144, 176}, {140, 170}}).Flat(Hex(0xc01020), 1.5);
}

void NightFiend(Pen& p) {
    const Rgba skin = Hex(0x3c2c58), wing = Hex(0x231a36), horn = Hex(0xc8bca8);
    // Here both wings are drawn first, so the whole body stands in front of them.
    Wing(p, {112, 118}, {{30, 40}, {12, 96}, {22, 150}, {60, 176}}, wing, Hex(0x5a4a78));
    Wing(p, {138, 116}, {{206, 30}, {234, 70}, {236, 122}, {206, 150}}, Lighter(wing, 0.05), Hex(0x5a4a78));
    p.Tube({{110, 196}, {80, 214}, {60, 200}, {50, 180}}, 8, 2).Body(skin, 2.5);
    // The barb covers the thin end of the tail at (50,180).
    p.Poly({{44, 184}, {50, 168}, {60, 180}}).Body(skin, 2);
    p.Tube({{116, 186}, {104, 212}, {112, 238}}, 16, 10).Body(skin);
    p.Tube({{140, 186}, {150, 212}, {146, 238}}, 16, 10).Body(skin);
    p.Poly({{100, 238}, {126, 238}, {116, 230}}).Body(Darker(skin, 0.3), 2);
    p.Poly({{138, 238}, {164, 238}, {150, 230}}).Body(Darker(skin, 0.3), 2);
    p.Blob({{106, 120}, {150, 118}, {160, 160}, {146, 194}, {112, 194}, {100, 160}}).Body(skin);
    p.Line({{116, 140}, {128, 146}, {140, 140}}, Darker(skin, 0.4), 2.5, true);
    p.Line({{118, 160}, {128, 164}, {138, 160}}, Darker(skin, 0.4), 2.5, true);
    // The horns precede the head so that its outline hides their roots.
    p.Tube({{116, 72}, {102, 50}, {108, 28}}, 12, 2).Body(horn);
    p.Tube({{146, 70}, {162, 50}, {170, 30}}, 12, 2).Body(horn);
    p.Blob({{104, 84}, {130, 66}, {160, 76}, {166, 104}, {150, 124}, {118, 122}, {102, 104}}).Body(skin);
    p.Eye(136, 94, 5, Hex(0xffd030), true);
    p.Eye(156, 94, 4, Hex(0xffd030), true);
    p.Blob({{130, 108}, {162, 106}, {152, 116}, {136, 116}}).Flat(Hex(0x12081a), 1.8);
    p.Teeth({132, 108}, {160, 107}, 5, 4, 1);
    // Claws reaching forward.
    p.Tube({{150, 128}, {176, 146}, {196, 138}}, 12, 9).Body(skin);
    for (double a : {-40.0, -10.0, 20.0}) {
        p.Save();
        // Each claw is one shape drawn around the origin. Moving to the hand before turning makes
        // it swing about the hand, and Save and Restore stop one turn from adding to the next.
        p.Translate(198, 138);
        p.Rotate(a);
        p.Tube({{0, 0}, {12, -2}, {18, 4}}, 5, 0).Body(horn, 1.8);
        p.Restore();
    }
}

void BloodMoonCount(Pen& p) {
    const Rgba cape = Hex(0x15101a), lining = Hex(0x9a1424), skin = Hex(0xdcd2dc);
    // The red moon he rises in front of.
    p.Glow(84, 72, 90, Hex(0xc02030, 0.35));
    p.Circle(84, 72, 50).Body(Hex(0xb02a32), 0);
    p.Circle(66, 56, 10).Fill(Hex(0x801820, 0.6));
    p.Circle(96, 92, 7).Fill(Hex(0x801820, 0.6));
    // The cape thrown open like a pair of wings, its lining blood red.
    p.Poly({{128, 112}, {184, 98}, {240, 118}, {226, 148}, {236, 196}, {208, 184}, {204, 240}, {52, 240}, {48, 184},
            {20, 196}, {30, 148}, {16, 118}, {72, 98}})
        .Body(cape);
    // The same 13 corners as the cape, each drawn inwards, as from (240,118) to (222,126), so the
    // dark cape is left showing as a border.
    p.Poly({{128, 124}, {180, 112}, {222, 126}, {212, 150}, {218, 184}, {196, 176}, {192, 234}, {64, 234}, {60, 176},
            {38, 184}, {44, 150}, {34, 126}, {76, 112}})
        .Body(lining);
    p.Blob({{104, 124}, {152, 124}, {162, 200}, {150, 238}, {106, 238}, {94, 200}}).Body(Hex(0x241a2a));
    p.Poly({{116, 126}, {140, 126}, {128, 170}}).Body(Hex(0xe8e0d8), 2);
    p.Coin(128, 176, 9);
    p.Circle(128, 176, 4).Fill(Hex(0xd01830));
    // Standing collar.
    p.Poly({{84, 136}, {92, 70}, {120, 118}}).Body(lining);
    // Both collar points come before the head, which covers their inner edges.
    p.Poly({{172, 136}, {164, 70}, {136, 118}}).Body(lining);
    p.Blob({{106, 74}, {134, 60}, {160, 72}, {164, 104}, {148, 126}, {120, 124}, {106, 104}}).Body(skin);
    // Hair with a widow's peak.
    p.Blob({{100, 84}, {110, 56}, {138, 46}, {166, 62}, {166, 84}, {150, 70}, {140, 84}, {130, 68}, {112, 76}})
        .Body(Hex(0x1a1420));
    p.Eye(140, 92, 4.5, Hex(0xff2030), true);
    // The eye on the far side is smaller, which turns the face to the right.
    p.Eye(158, 92, 3.5, Hex(0xff2030), true);
    p.Line({{134, 110}, {146, 113}, {158, 108}}, kInk, 2);
    Fang(p, 142, 111, 7);
    Fang(p, 152, 110, 7);
    // A hand with long nails, and a glass of something red.
    p.Tube({{156, 150}, {180, 162}, {196, 150}}, 13, 10).Body(cape);
    p.Circle(198, 148, 7).Body(skin, 2);
    p.Poly({{190, 116}, {210, 116}, {204, 134}, {196, 134}}).Body(Hex(0xe0e8f0, 0.8), 2);
    // Set inside the glass and starting 4 below its rim, so the glass does not look brimful.
    p.Poly({{192, 120}, {208, 120}, {204, 132}, {196, 132}}).Fill(Hex(0xc01020));
    p.Line({{200, 134}, {200, 146}}, Hex(0xe0e8f0), 2.5);
}

}  // namespace

// Picks the figure and returns a number fixed for it. Any grade other than 1, 2 or 3, including
// zero and negatives, gets the count and 96, though GradeScale sees the grade first. The scale
// object lives until the painter has finished.
double PaintBat(Pen& p, int grade) {
    StageScale s(p, GradeScale(grade));
    switch (grade) {
        case 1: CaveBat(p); return 36;
        case 2: VampireBat(p); return 36;
        case 3: NightFiend(p); return 60;
        default: BloodMoonCount(p); return 96;
    }
}

}  // namespace figures

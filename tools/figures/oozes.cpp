// The oozes: from a dim green puddle with eyes to a mother blob that is
// mostly mouth and crowned with her own drips.

#include <cstddef>

#include "painters.h"

namespace figures {

namespace {

// The highlight sits up and to the left and stays inside the rim: for r = 6 its centre is about 3
// from the middle and its radius is 1.8.
void Bubble(Pen& p, double x, double y, double r, Rgba c) {
    p.Circle(x, y, r).Flat(WithAlpha(Lighter(c, 0.3), 0.85), 1.6);
    p.Circle(x - r * 0.35, y - r * 0.35, r * 0.3).Fill({1, 1, 1, 0.8});
}

// This scale nests inside the one PaintOoze holds. Both work about the same foot point, so they
// multiply: 0.74 * 1.25 = 0.925 for grade 1.
void AcidOoze(Pen& p) {
    StageScale big(p, 1.25);
    const Rgba c = Hex(0x86c040);
    // The hem alternates between y = 232 and y = 242, so the drips just cross the ground line at
    // 240 while the gaps stay above it.
    p.Blob({{78, 238}, {76, 206}, {94, 170}, {128, 154}, {164, 164}, {184, 200}, {188, 238}, {168, 232}, {156, 242},
            {136, 232}, {114, 242}, {98, 232}})
        .Body(c);
    p.Ellipse(104, 180, 12, 7, -35).Fill({1, 1, 1, 0.45});
    p.RoundEye(142, 192, 13, 0.45);
    p.RoundEye(170, 194, 9, 0.45);
    p.Blob({{150, 214}, {174, 212}, {166, 222}, {156, 222}}).Flat(Hex(0x2a3a14), 2);
    p.Tube({{168, 220}, {170, 236}}, 5, 3).Body(Lighter(c, 0.2), 1.5);
    Bubble(p, 100, 146, 6, c);
    Bubble(p, 116, 128, 4, c);
    Bubble(p, 194, 168, 5, c);
}

void RottenOoze(Pen& p) {
    const Rgba c = Hex(0x9c5e58), rot = Hex(0x6f7e3a);
    // Drawn before the body, which then covers the lower end at (104, 160) and leaves the bone
    // sticking out.
    Bone(p, {104, 160}, {80, 118}, 9, Hex(0xe0d6bc));
    p.Blob({{70, 238}, {66, 204}, {84, 168}, {118, 150}, {150, 158}, {180, 176}, {194, 208}, {192, 238}, {170, 230},
            {150, 242}, {128, 232}, {104, 242}, {88, 232}})
        .Body(c);
    // The patches are part transparent, so the body's shading still shows through them.
    p.Ellipse(96, 204, 16, 11, 20).Fill(WithAlpha(rot, 0.8));
    p.Ellipse(130, 168, 12, 7, -10).Fill(WithAlpha(rot, 0.8));
    p.Ellipse(172, 222, 10, 6).Fill(WithAlpha(rot, 0.7));
    // A rib showing through.
    for (double y : {190.0, 204.0}) p.InkedLine({{82, y}, {94, y - 8}, {108, y - 2}}, Hex(0xe0d6bc), 4, 1.5, true);
    p.RoundEye(150, 186, 15, 0.4, Hex(0x6a5a10));
    // A heavy lid: the eye's top is at 186 - 15 = 171, so this line must follow the eye to cut
    // across it.
    p.Line({{138, 172}, {162, 174}}, kInk, 3);
    p.RoundEye(178, 200, 6, 0.3);
    p.Blob({{140, 212}, {182, 214}, {172, 226}, {150, 228}}).Flat(Hex(0x2a1418), 2);
    p.Teeth({146, 214}, {176, 215}, 4, 5, 1);
    // Flies.
    for (Pt f : Pts{{56, 130}, {196, 130}, {180, 108}}) {
        // Wings come first so that the fly's body covers the place where they meet.
        p.Ellipse(f.x - 3, f.y - 4, 4, 2.5, -30).Fill(Hex(0xd0d8e0, 0.8));
        p.Ellipse(f.x + 3, f.y - 4, 4, 2.5, 30).Fill(Hex(0xd0d8e0, 0.8));
        p.Circle(f.x, f.y, 3).Fill(kInk);
    }
}

void GelatinousDevourer(Pen& p) {
    const Rgba c = Hex(0x4cb8c4);
    // The same outline is painted twice with the swallowed things in between: a solid, darker back
    // here, then a half-transparent front. The two point lists must stay identical or the jelly's
    // edge shows double.
    p.Blob({{60, 238}, {56, 160}, {70, 116}, {128, 104}, {186, 114}, {202, 158}, {204, 238}, {180, 232}, {160, 242},
            {128, 234}, {96, 242}, {76, 232}})
        .Body(Darker(c, 0.1));
    // What it has already eaten, seen through the jelly.
    Skull(p, 100, 176, 20, Hex(0x000000, 0));
    Bone(p, {84, 214}, {122, 222}, 6, Hex(0xe0d6bc));
    p.Coin(146, 216, 8, 0.6, 20);
    p.Blob({{60, 238}, {56, 160}, {70, 116}, {128, 104}, {186, 114}, {202, 158}, {204, 238}, {180, 232}, {160, 242},
            {128, 234}, {96, 242}, {76, 232}})
        .Body(WithAlpha(c, 0.5), 3);
    p.Ellipse(84, 130, 16, 8, -20).Fill({1, 1, 1, 0.4});
    p.RoundEye(136, 136, 12, 0.5);
    p.RoundEye(172, 140, 10, 0.5);
    // A maw across the front.
    p.Blob({{150, 168}, {206, 160}, {204, 196}, {170, 198}}).Flat(Hex(0x10242a), 2.5);
    // Both rows run left to right, so direction 1 points the upper teeth down and -1 points the
    // lower ones up.
    p.Teeth({154, 168}, {204, 162}, 5, 8, 1);
    p.Teeth({166, 198}, {202, 194}, 4, 7, -1);
    Bubble(p, 72, 96, 6, c);
    Bubble(p, 196, 96, 5, c);
}

void MotherOoze(Pen& p) {
    const Rgba c = Hex(0x8e3a8c);
    // Her brood around the base.
    p.Blob({{18, 240}, {20, 214}, {36, 204}, {52, 214}, {54, 240}}).Body(Hex(0x86c040));
    p.RoundEye(40, 220, 5, 0.4);
    // Both small oozes are painted before the mother, whose body then overlaps their inner edges.
    p.Blob({{210, 240}, {212, 218}, {228, 210}, {244, 220}, {246, 240}}).Body(Hex(0xb05aa8));
    p.RoundEye(234, 224, 5, 0.4);
    // A crown of drips standing up.
    const Pts crown = {{70, 84}, {92, 40}, {106, 76}, {128, 28}, {148, 74}, {166, 38}, {180, 84}};
    p.Blob({{44, 240}, {34, 180}, {50, 112}, {70, 84}, {128, 66}, {180, 84}, {214, 120}, {228, 184}, {224, 240},
            {196, 232}, {176, 242}, {150, 232}, {118, 242}, {92, 232}, {66, 242}})
        .Body(c);
    // Only the odd entries of the crown, its three peaks, become drips. The peak (92, 40) gives a
    // tube from (92, 86), inside the body, narrowing from 22 to 6 at the tip.
    for (std::size_t i = 1; i + 1 < crown.size(); i += 2)
        p.Tube({{crown[i].x, crown[i].y + 46}, {crown[i].x, crown[i].y + 16}, crown[i]}, 22, 6).Body(Lighter(c, 0.1));
    // A second loop puts the gold beads above the finished drips; radius 5 hides the tube's end,
    // which has radius 3.
    for (std::size_t i = 1; i + 1 < crown.size(); i += 2) p.Circle(crown[i].x, crown[i].y, 5).Flat(Hex(0xf0c030), 2);
    p.Ellipse(70, 130, 16, 9, -40).Fill({1, 1, 1, 0.35});
    // Many eyes.
    p.Eye(100, 118, 8, Hex(0xffd040), true);
    p.Eye(136, 104, 10, Hex(0xffd040), true);
    p.Eye(172, 114, 8, Hex(0xffd040), true);
    p.Eye(80, 156, 6, Hex(0xffd040), true);
    p.Eye(198, 146, 6, Hex(0xffd040), true);
    // The mouth.
    p.Blob({{96, 158}, {152, 148}, {212, 160}, {206, 206}, {152, 220}, {104, 200}}).Flat(Hex(0x1e0a20), 3);
    // Glow, pink tube and teeth are layered in that order over the dark mouth, so the teeth end up
    // in front.
    p.Glow(156, 190, 30, Hex(0xff4080, 0.5));
    p.Tube({{120, 206}, {150, 196}, {178, 212}}, 14, 8).Body(Hex(0xc04a70), 2);
    p.Teeth({100, 160}, {208, 162}, 9, 12, 1);
    p.Teeth({110, 200}, {204, 204}, 7, 10, -1);
    Bubble(p, 40, 150, 7, c);
    Bubble(p, 222, 100, 6, c);
}

}  // namespace

// The scale holds until return, but the shadow half-widths come back without it and the caller
// must apply GradeScale itself: 72 * 0.74 is about 53 for grade 1. The 72 does allow for
// AcidOoze's own 1.25, as its body reaches 60 from the centre, or 75 scaled. Grades outside 1 to 3
// draw the mother.
double PaintOoze(Pen& p, int grade) {
    StageScale s(p, GradeScale(grade));
    switch (grade) {
        case 1: AcidOoze(p); return 72;
        case 2: RottenOoze(p); return 66;
        case 3: GelatinousDevourer(p); return 76;
        default: MotherOoze(p); return 100;
    }
}

}  // namespace figures

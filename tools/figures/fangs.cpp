// The fanged beasts: a rat that is mostly teeth, a starved jackal, a wolf
// with somebody's bone in its jaws, and the wolf king of the deep.

#include "painters.h"

namespace figures {

namespace {

// One leg, narrowing from w at the hip to 0.6 w at the paw. The paw is pushed a quarter of w to
// the right, the way the beasts face: for w = 14 its centre moves 3.5 units. The painters below
// draw the far pair in a darker fur before the body and the near pair after it, so the body hides
// the far hips and the near legs lie on top.
void Leg(Pen& p, Pt hip, Pt knee, Pt paw, double w, Rgba c) {
    p.Tube({hip, knee, paw}, w, w * 0.6).Body(c);
    p.Ellipse(paw.x + w * 0.25, paw.y, w * 0.55, w * 0.3).Body(Darker(c, 0.15), 2);
}

void FangRat(Pen& p) {
    // Comes on top of the grade's scale, which PaintFang has already set up; the coordinates below
    // are written without either.
    StageScale big(p, 1.15);
    const Rgba fur = Hex(0x7a6a62), pink = Hex(0xd89090);
    p.Tube({{80, 214}, {46, 206}, {30, 176}, {44, 150}}, 9, 2).Body(pink, 2.5);
    Leg(p, {96, 210}, {90, 224}, {92, 236}, 14, Darker(fur, 0.2));
    Leg(p, {146, 212}, {150, 224}, {150, 236}, 14, Darker(fur, 0.2));
    p.Blob({{70, 200}, {90, 168}, {130, 160}, {164, 172}, {170, 206}, {140, 226}, {90, 226}}).Body(fur);
    p.Ellipse(110, 210, 28, 10).Fill(Lighter(fur, 0.2));
    Leg(p, {108, 214}, {104, 226}, {108, 236}, 14, fur);
    Leg(p, {158, 214}, {164, 226}, {164, 236}, 14, fur);
    // Head: a wedge ending in a pink nose and two great yellow teeth.
    p.Circle(148, 160, 16).Body(fur);
    // The ear goes in before the skull, so the wedge drawn next covers its lower edge.
    p.Circle(148, 160, 9).Fill(pink);
    p.Blob({{140, 170}, {168, 162}, {206, 184}, {196, 196}, {160, 200}}).Body(fur);
    p.RoundRect(184, 194, 7, 16, 2).Flat(Hex(0xf0d060), 1.8);
    p.RoundRect(192, 193, 7, 16, 2).Flat(Hex(0xf0d060), 1.8);
    // Centred on the wedge's foremost point, (206, 184); if the snout moves, the nose has to move
    // with it.
    p.Circle(206, 184, 5).Flat(pink, 2);
    p.Eye(176, 176, 4, Hex(0xff4040));
    // Three whiskers fan out from one root: the offsets -4, 2 and 8 put their far ends at y = 176,
    // 185 and 194.
    for (double dy : {-4.0, 2.0, 8.0}) p.Line({{198, 186}, {224, 182 + dy * 1.5}}, Hex(0xe0d8d0, 0.8), 1.2);
}

void Jackal(Pen& p) {
    const Rgba fur = Hex(0xa8814e), dark = Hex(0x6a4a2a);
    p.Tube({{74, 168}, {52, 186}, {40, 214}}, 16, 6).Body(dark);
    Leg(p, {88, 186}, {80, 212}, {86, 236}, 13, Darker(fur, 0.25));
    Leg(p, {150, 186}, {160, 210}, {158, 236}, 13, Darker(fur, 0.25));
    p.Blob({{70, 170}, {96, 150}, {150, 148}, {172, 160}, {164, 194}, {130, 200}, {90, 196}}).Body(fur);
    // Bristling back.
    for (int i = 0; i < 5; ++i) {
        // The tufts stand 14 apart with bases 12 wide, which leaves gaps of 2. Their bases at y =
        // 154 sit a little inside the back, so no gap opens under them.
        double x = 88 + i * 14;
        p.Poly({{x - 6, 154}, {x + 2, 138}, {x + 6, 154}}).Body(dark, 2);
    }
    for (double x : {100.0, 118.0, 136.0}) p.Line({{x, 160}, {x - 6, 176}}, Darker(fur, 0.35), 3);
    Leg(p, {100, 190}, {94, 214}, {102, 236}, 13, fur);
    Leg(p, {160, 186}, {172, 210}, {172, 236}, 13, fur);
    // Tall ears, long snout, mouth open.
    p.Poly({{150, 130}, {152, 84}, {170, 124}}).Body(fur);
    p.Poly({{164, 128}, {176, 86}, {184, 130}}).Body(fur);
    p.Poly({{168, 124}, {176, 96}, {180, 126}}).Fill(Hex(0x5a2a20));
    p.Blob({{148, 132}, {184, 124}, {224, 144}, {222, 154}, {186, 156}, {154, 164}}).Body(fur);
    p.Blob({{184, 156}, {220, 156}, {210, 172}, {180, 170}}).Flat(Hex(0x3a1010), 2);
    // The last argument sets the way the teeth point: 1 hangs them from the upper jaw, -1 stands
    // them on the lower one.
    p.Teeth({188, 156}, {218, 156}, 4, 6, 1);
    p.Teeth({186, 170}, {208, 170}, 3, 5, -1);
    p.Circle(224, 146, 4).Fill(kInk);
    p.Eye(182, 136, 3.6, Hex(0xffb020), true);
}

void BoneWolf(Pen& p) {
    const Rgba fur = Hex(0x70768a), dark = Hex(0x454a5c);
    p.Tube({{64, 150}, {38, 160}, {26, 190}}, 24, 8).Body(dark);
    Leg(p, {80, 180}, {70, 210}, {76, 236}, 17, Darker(fur, 0.25));
    Leg(p, {146, 184}, {156, 210}, {152, 236}, 17, Darker(fur, 0.25));
    p.Blob({{56, 160}, {86, 130}, {148, 120}, {178, 140}, {170, 190}, {126, 200}, {74, 194}}).Body(fur);
    // The ruff over the shoulders.
    for (int i = 0; i < 4; ++i) {
        // Bases 20 wide at steps of 14 overlap by 6, so the ruff reads as one mass. The tips climb
        // towards the head, from y = 108 to 102, and the head drawn later covers the front of it.
        double x = 120 + i * 14;
        p.Poly({{x - 12, 136}, {x - 2, 108 - i * 2.0}, {x + 8, 132}}).Body(Lighter(fur, 0.1), 2.5);
    }
    p.Line({{96, 146}, {112, 168}}, Darker(fur, 0.4), 3);
    p.Line({{104, 142}, {120, 164}}, Darker(fur, 0.4), 3);
    Leg(p, {94, 186}, {86, 212}, {94, 236}, 17, fur);
    Leg(p, {160, 182}, {174, 210}, {172, 236}, 17, fur);
    p.Poly({{152, 112}, {158, 76}, {176, 108}}).Body(fur);
    p.Blob({{146, 118}, {186, 104}, {232, 126}, {228, 142}, {190, 150}, {156, 150}}).Body(fur);
    p.Blob({{188, 142}, {230, 140}, {220, 158}, {186, 156}}).Flat(Hex(0x2a0e12), 2);
    // Somebody's femur.
    Bone(p, {172, 150}, {244, 138}, 11, Hex(0xe2d8c0));
    // The upper teeth follow the bone, so they lie over it and seem to bite; drawn earlier, they
    // would vanish behind it.
    p.Teeth({192, 142}, {226, 140}, 4, 6, 1);
    p.Circle(232, 128, 5).Fill(kInk);
    p.Eye(190, 120, 4.5, Hex(0xffd040), true);
    // A scar whose midpoint is the eye's centre, (190, 120). It has to come after the eye, or the
    // eye would hide its middle.
    p.Line({{182, 108}, {198, 132}}, Hex(0xb06060), 2.5);
}

void AbyssWolfKing(Pen& p) {
    const Rgba fur = Hex(0x221c32), rune = Hex(0xb060ff), horn = Hex(0xd0c4b0);
    p.Tube({{50, 130}, {22, 140}, {10, 180}, {20, 210}}, 30, 6).Body(fur);
    Leg(p, {66, 178}, {54, 210}, {60, 236}, 22, Darker(fur, 0.3));
    Leg(p, {150, 178}, {162, 210}, {156, 236}, 22, Darker(fur, 0.3));
    p.Blob({{40, 150}, {72, 104}, {150, 90}, {196, 120}, {184, 184}, {130, 200}, {62, 196}}).Body(fur);
    // A mane of spines.
    for (int i = 0; i < 6; ++i) {
        // Spine tips alternate between y = 54 for even i and 68 for odd, giving a jagged crest;
        // bases 24 wide at steps of 20 overlap by 4.
        double x = 84 + i * 20;
        p.Poly({{x - 14, 112}, {x - 6, 54 + (i % 2) * 14.0}, {x + 10, 108}}).Body(Lighter(fur, 0.12), 2.5);
    }
    p.Line({{80, 140}, {96, 130}, {110, 150}, {128, 138}}, rune, 3);
    p.Line({{70, 170}, {90, 164}, {102, 182}}, rune, 3);
    p.Glow(100, 150, 40, WithAlpha(rune, 0.3));
    Leg(p, {84, 186}, {74, 212}, {84, 236}, 22, fur);
    Leg(p, {168, 176}, {184, 208}, {182, 236}, 22, fur);
    // This mark lies on the near foreleg, so it can't join the flank marks above: the leg would be
    // painted over it.
    p.Line({{172, 196}, {182, 220}}, rune, 2.5);
    // The head, horned, three eyes, a mouth lit from inside.
    p.Tube({{170, 84}, {160, 50}, {138, 30}}, 14, 2).Body(horn);
    p.Tube({{190, 86}, {196, 50}, {218, 30}}, 14, 2).Body(horn);
    p.Blob({{150, 100}, {192, 76}, {246, 106}, {244, 126}, {204, 136}, {162, 138}}).Body(fur);
    p.Blob({{196, 124}, {246, 122}, {236, 150}, {196, 146}}).Flat(Hex(0x12061c), 2.5);
    // The light goes between the dark mouth and the teeth, so it fills the gape without washing
    // over the teeth.
    p.Glow(220, 136, 20, WithAlpha(rune, 0.8));
    p.Teeth({200, 124}, {244, 122}, 5, 9, 1);
    p.Teeth({202, 146}, {234, 148}, 4, 8, -1);
    p.Eye(196, 98, 5, Hex(0xe080ff), true);
    p.Eye(212, 104, 4.5, Hex(0xe080ff), true);
    p.Eye(184, 108, 4, Hex(0xe080ff), true);
}

}  // namespace

// Grades 1 to 3 pick a beast each, and any other value, 0 and negatives included, gets the wolf
// king. The returned number is a constant set beside each beast, not measured from the drawing, so
// it has to be revisited when a beast is redrawn wider or narrower.
double PaintFang(Pen& p, int grade) {
    StageScale s(p, GradeScale(grade));
    switch (grade) {
        case 1: FangRat(p); return 74;
        case 2: Jackal(p); return 72;
        case 3: BoneWolf(p); return 84;
        default: AbyssWolfKing(p); return 104;
    }
}

}  // namespace figures

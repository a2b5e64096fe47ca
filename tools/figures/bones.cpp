// The skeletons: a rattling conscript, a corpse still nailed into its
// coffin, the gravekeeper in bone plate, and the king of them all.

#include <cmath>
#include <tuple>

#include "painters.h"

namespace figures {

namespace {
// Shared by the skulls, ribs, pelvises and legs here, so that the parts of one skeleton match.
const Rgba kBone = Hex(0xddd3bb);
}  // namespace

// Every feature is placed as a fraction of r, so one routine serves a full head and a small
// ornament alike. The face looks right: sockets and teeth sit mostly on that side of cx.
void Skull(Pen& p, double cx, double cy, double r, Rgba eyes, bool cracked) {
    // Jaw under the front of the cranium.
    p.RoundRect(cx - r * 0.15, cy + r * 0.45, r * 0.95, r * 0.55, r * 0.2).Body(kBone, 2.5);
    // Drawn after the jaw, whose top edge at 0.45 r disappears under the cranium.
    p.Blob({{cx - r, cy}, {cx - r * 0.6, cy - r * 0.85}, {cx + r * 0.3, cy - r}, {cx + r, cy - r * 0.3},
            {cx + r * 0.95, cy + r * 0.5}, {cx + r * 0.2, cy + r * 0.75}, {cx - r * 0.7, cy + r * 0.6}})
        .Body(kBone);
    const Rgba socket = Hex(0x16121a);
    p.Ellipse(cx + r * 0.22, cy + r * 0.05, r * 0.25, r * 0.3).Flat(socket, 1.5);
    // Narrower than the near socket, 0.16 r against 0.25 r, because the head is turned.
    p.Ellipse(cx + r * 0.74, cy + r * 0.02, r * 0.16, r * 0.26).Flat(socket, 1.5);
    // Alpha alone decides: a fully transparent colour leaves the sockets empty, as on the
    // gravekeeper's shoulder.
    if (eyes.a > 0) {
        p.Eye(cx + r * 0.22, cy + r * 0.07, r * 0.12, eyes);
        p.Eye(cx + r * 0.74, cy + r * 0.05, r * 0.09, eyes);
    }
    p.Poly({{cx + r * 0.55, cy + r * 0.3}, {cx + r * 0.65, cy + r * 0.5}, {cx + r * 0.47, cy + r * 0.5}}).Fill(socket);
    for (int i = 0; i < 4; ++i) {
        // Four gaps between teeth, 0.2 r apart. With r at 30 they fall 1.5, 7.5, 13.5 and 19.5 to
        // the right of cx.
        double x = cx + r * (0.05 + 0.2 * i);
        // The width never drops below 1, which matters for r under 20: the sceptre's skull, at 16,
        // would otherwise get 0.8.
        p.Line({{x, cy + r * 0.62}, {x, cy + r * 0.9}}, Darker(kBone, 0.55), std::max(1.0, r * 0.05));
    }
    if (cracked) p.Line({{cx - r * 0.2, cy - r * 0.95}, {cx - r * 0.05, cy - r * 0.6}, {cx - r * 0.3, cy - r * 0.35},
                         {cx - r * 0.15, cy - r * 0.1}},
                        kInk, 2);
}

// Draws a pair of knobs at each end, then the shaft over them so that their inner outlines vanish.
void Bone(Pen& p, Pt a, Pt b, double w, Rgba c) {
    // (nx, ny) is perpendicular to the bone and 0.45 w long. A vertical bone of width 8 gets knobs
    // 3.6 to either side of its axis, each with a radius of 4.4. Equal ends are harmless: atan2
    // gives 0 for them.
    const double ang = std::atan2(b.y - a.y, b.x - a.x), nx = -std::sin(ang) * w * 0.45, ny = std::cos(ang) * w * 0.45;
    for (Pt e : {a, b}) {
        p.Circle(e.x + nx, e.y + ny, w * 0.55).Body(c, 2);
        p.Circle(e.x - nx, e.y - ny, w * 0.55).Body(c, 2);
    }
    p.Tube({a, b}, w * 0.8, w * 0.8).Body(c, 2);
}

namespace {

// bottom must lie below top: were they equal, the step would be zero and the loop would not end.
void Ribcage(Pen& p, double cx, double top, double bottom, double half) {
    p.Tube({{cx, bottom + 6}, {cx + 2, top - 6}}, 9, 8).Body(kBone, 2);
    for (double y = top; y <= bottom; y += (bottom - top) / 3) {
        // Ribs shorten by a quarter on the way down. With top 128, bottom 170 and half 24 they lie
        // at 128, 142, 156 and 170, with half widths of 24, 22, 20 and 18.
        const double w = half * (1 - 0.25 * (y - top) / (bottom - top));
        p.InkedLine({{cx - w, y + 8}, {cx - w * 0.6, y - 2}, {cx + 2, y - 4}, {cx + w * 0.7, y - 2}, {cx + w, y + 8}},
                    kBone, 5, 1.8, true);
    }
}

// w is half the width. Callers draw it after the legs, so it covers the tops of the thighs.
void Pelvis(Pen& p, double cx, double cy, double w) {
    p.Blob({{cx - w, cy - 6}, {cx, cy - 10}, {cx + w, cy - 6}, {cx + w * 0.6, cy + 8}, {cx, cy + 4},
            {cx - w * 0.6, cy + 8}})
        .Body(kBone, 2.5);
}

// Knees sit halfway between hip and ground. spread moves the feet by its full amount but the knees
// by only 0.3 of it, so a wider stance also bends the legs outwards.
void Legs(Pen& p, double cx, double hip, double spread) {
    Bone(p, {cx - 8, hip}, {cx - 10 - spread * 0.3, hip + (kGround - hip) * 0.5}, 8, kBone);
    Bone(p, {cx - 10 - spread * 0.3, hip + (kGround - hip) * 0.5}, {cx - 12 - spread, kGround - 6}, 8, kBone);
    Bone(p, {cx + 8, hip}, {cx + 12 + spread * 0.3, hip + (kGround - hip) * 0.5}, 8, kBone);
    Bone(p, {cx + 12 + spread * 0.3, hip + (kGround - hip) * 0.5}, {cx + 14 + spread, kGround - 6}, 8, kBone);
    // Both feet are centred a little to the right of their ankles, so they point the way the skull
    // faces.
    p.Ellipse(cx - 8 - spread, kGround - 3, 12, 5).Body(kBone, 2);
    p.Ellipse(cx + 20 + spread, kGround - 3, 12, 5).Body(kBone, 2);
}

void BoneSoldier(Pen& p) {
    const Rgba rust = Hex(0x8a5a3a);
    Legs(p, 126, 184, 6);
    Pelvis(p, 126, 184, 22);
    // The arm it lost: a broken stump.
    Bone(p, {112, 126}, {98, 144}, 8, kBone);
    p.Poly({{92, 140}, {100, 152}, {96, 146}, {104, 150}}).Fill(kInk);
    Ribcage(p, 126, 128, 170, 24);
    Skull(p, 132, 96, 30, Hex(0xff9040), true);
    // A dented pot of a helmet, slipping.
    p.Blob({{100, 86}, {104, 62}, {130, 54}, {156, 62}, {164, 80}, {134, 76}}).Body(Hex(0x7a7268));
    // The brim goes on after the helmet and the skull, so it crosses the brow.
    p.Tube({{96, 88}, {132, 76}, {170, 82}}, 7, 7).Body(rust, 2.5);
    p.Circle(118, 64, 5).Fill(WithAlpha(rust, 0.8));
    p.Circle(140, 60, 3).Fill(WithAlpha(rust, 0.8));
    // Notched sword.
    Bone(p, {146, 128}, {164, 152}, 8, kBone);
    Bone(p, {164, 152}, {186, 142}, 7, kBone);
    // The step in along (226,88), (221,96), (226,102) is the notch in the edge.
    p.Poly({{186, 136}, {218, 80}, {226, 88}, {221, 96}, {226, 102}, {194, 146}}).Body(Hex(0x9a8a80));
    p.Tube({{178, 132}, {198, 146}}, 6, 6).Body(rust, 2);
    // The hand is drawn last, over the hilt, so that it seems to close around it.
    p.Circle(188, 142, 7).Body(kBone, 2);
}

void CoffinNailSkeleton(Pen& p) {
    const Rgba wood = Hex(0x5c3a26), iron = Hex(0x6e7078);
    Legs(p, 122, 182, 8);
    Pelvis(p, 122, 182, 22);
    // The mallet, raised behind.
    Bone(p, {108, 124}, {86, 106}, 8, kBone);
    p.Tube({{84, 110}, {70, 46}}, 6, 6).Body(Hex(0x7a5434), 2);
    p.RoundRect(50, 26, 40, 24, 5).Body(iron);
    Ribcage(p, 122, 126, 168, 24);
    Skull(p, 128, 92, 32, Hex(0x70ff90));
    // Nails driven through the skull.
    const std::tuple<double, double, double> nails[] = {{112, 66, -30}, {138, 60, 10}, {100, 96, -80}};
    for (auto [x, y, a] : nails) {
        p.Save();
        p.Translate(x, y);
        p.Rotate(a);
        // The nail is drawn upright around the origin, with its head at y = -20, and then placed
        // by the transform; Restore gives the next nail a clean start.
        p.Tube({{0, 18}, {0, -20}}, 5, 3).Body(iron, 2);
        p.Ellipse(0, -20, 7, 3).Body(iron, 2);
        p.Restore();
    }
    // Its coffin lid as a shield.
    p.Poly({{150, 110}, {176, 96}, {204, 114}, {198, 200}, {172, 218}, {150, 196}}).Body(wood);
    p.Line({{160, 118}, {190, 112}}, Darker(wood, 0.4), 3);
    p.Line({{158, 170}, {190, 176}}, Darker(wood, 0.4), 3);
    for (Pt n : Pts{{158, 118}, {196, 120}, {158, 190}, {192, 194}}) p.Circle(n.x, n.y, 3).Flat(iron, 1.5);
    // The hand lies on the lid's left edge and has to follow it.
    p.Circle(150, 150, 7).Body(kBone, 2);
}

void Gravekeeper(Pen& p) {
    const Rgba cloak = Hex(0x2e3a30), plate = Hex(0xcfc3a6);
    // Shovel behind.
    p.Tube({{70, 236}, {96, 70}}, 7, 7).Body(Hex(0x6a4a2e), 2.5);
    p.Blob({{82, 76}, {100, 72}, {108, 34}, {94, 18}, {80, 36}}).Body(Hex(0x7a8088));
    p.Blob({{70, 120}, {186, 120}, {196, 236}, {176, 228}, {160, 240}, {138, 228}, {118, 240}, {96, 228}, {62, 236}})
        .Body(cloak);
    // Bone plate: overlapping scales of rib over the chest.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3; ++i) {
            // Columns are 24 apart and every scale is 24 wide, so neighbours touch. Odd rows shift
            // by half a column: row 0 starts at 102, row 1 at 114, row 2 at 102 again.
            double x = 102 + i * 24 + (row % 2) * 12, y = 146 + row * 22;
            p.Blob({{x - 12, y - 8}, {x + 12, y - 8}, {x + 10, y + 8}, {x, y + 14}, {x - 10, y + 8}}).Body(plate, 2);
        }
    p.Tube({{92, 210}, {166, 210}}, 10, 10).Body(Hex(0x4a3a2a), 2.5);
    // Hood and the skull inside it.
    p.Blob({{84, 86}, {110, 46}, {150, 44}, {176, 80}, {174, 124}, {128, 136}, {86, 124}}).Body(cloak);
    // Larger than the skull of radius 24, so a dark gap remains between bone and hood.
    p.Ellipse(136, 96, 30, 30).Flat(Hex(0x0c100e), 2.5);
    Skull(p, 136, 94, 24, Hex(0x60ff80));
    // A skull for a pauldron.
    Skull(p, 168, 130, 20, Hex(0x000000, 0));
    // Lantern in front, green flame.
    p.Tube({{172, 152}, {194, 166}, {206, 160}}, 13, 11).Body(cloak);
    p.Line({{208, 160}, {208, 176}}, kInk, 2.5);
    // The glow comes first so that the lantern stands in front of its own light.
    p.Glow(208, 196, 40, Hex(0x60ff80, 0.55));
    p.RoundRect(196, 176, 24, 34, 5).Body(Hex(0x3a3a3a));
    // The pane leaves 4 of the case showing at each side and 6 above and below.
    p.RoundRect(200, 182, 16, 22, 3).Fill(Hex(0xa0ffb0));
    p.Blob({{204, 200}, {208, 184}, {212, 200}}).Fill(Hex(0xf0fff0));
    p.Circle(206, 160, 7).Body(plate, 2);
}

void BoneKing(Pen& p) {
    const Rgba cape = Hex(0x6a1a2a), fur = Hex(0xe8e2d8), gold = Hex(0xe0b030);
    p.Blob({{92, 96}, {164, 96}, {204, 170}, {214, 240}, {128, 232}, {40, 240}, {52, 170}}).Body(cape);
    p.Blob({{80, 170}, {100, 136}, {112, 200}, {100, 236}, {64, 236}}).Fill(WithAlpha(Hex(0x3a0a14), 0.8));
    Legs(p, 126, 184, 6);
    Pelvis(p, 126, 184, 24);
    Ribcage(p, 126, 124, 170, 28);
    // Drawn over the ribs, so the light seems to spill out between them.
    p.Glow(128, 146, 24, Hex(0x60b0ff, 0.7));
    // Fur collar and spiked pauldrons.
    p.Blob({{82, 110}, {128, 100}, {174, 110}, {170, 128}, {128, 122}, {86, 128}}).Body(fur, 2.5);
    for (double x : {84.0, 172.0}) {
        // Centred 44 to either side of x = 128; the spike stands on this cap and overlaps its top.
        p.Ellipse(x, 118, 20, 14).Body(kBone);
        p.Poly({{x - 8, 108}, {x - 2, 84}, {x + 6, 108}}).Body(kBone, 2);
    }
    Skull(p, 132, 76, 34, Hex(0x60c0ff));
    // Crown.
    p.Poly({{96, 54}, {98, 20}, {112, 38}, {124, 12}, {136, 36}, {150, 16}, {162, 42}, {164, 56}}).Body(gold);
    p.Circle(124, 46, 5).Flat(Hex(0xd02040), 1.5);
    p.Circle(148, 46, 4).Flat(Hex(0x30a0e0), 1.5);
    // Sceptre with a skull on it.
    p.Tube({{186, 236}, {204, 96}}, 8, 8).Body(gold, 2.5);
    // With its centre at 80 and a radius of 16, the skull rests on the sceptre's end at y = 96.
    Skull(p, 204, 80, 16, Hex(0x60c0ff));
    Bone(p, {160, 130}, {180, 156}, 8, kBone);
    Bone(p, {180, 156}, {196, 150}, 7, kBone);
    p.Circle(198, 150, 8).Body(kBone, 2);
}

}  // namespace

// Grades 1 to 3 have their own skeletons and every other value falls to the king. The returned
// number belongs to the figure and does not depend on the scale.
double PaintBones(Pen& p, int grade) {
    StageScale s(p, GradeScale(grade));
    switch (grade) {
        case 1: BoneSoldier(p); return 44;
        case 2: CoffinNailSkeleton(p); return 52;
        case 3: Gravekeeper(p); return 66;
        default: BoneKing(p); return 88;
    }
}

}  // namespace figures

// The six heroes: chibi proportions, a big head on a small body, each with a
// prop that says who it is at a glance.

#include "painters.h"

namespace figures {

namespace {

// Used for the hooded hero's hand alone; the ranger and the merchant carry their own skin tones,
// so a change here doesn't reach them.
const Rgba kSkin = Hex(0xd8b08a);

// The free hero: a hooded nobody with a bib and a spoon as big as a sword.
double NamelessEater(Pen& p) {
    // Cloak, hood and sleeve share this colour, so the three read as one garment.
    const Rgba cloak = Hex(0x6b5644);
    p.Ellipse(106, 236, 16, 7).Body(Hex(0x2a2024));
    p.Ellipse(150, 236, 16, 7).Body(Hex(0x2a2024));
    // The hem is ragged because its points swing between about y = 226 and 236. It is drawn over
    // the shoes, which then peep out from under it.
    p.Blob({{100, 128}, {156, 128}, {176, 160}, {186, 200}, {194, 234}, {178, 226}, {164, 236}, {148, 226},
            {130, 236}, {114, 226}, {98, 236}, {82, 226}, {66, 232}, {72, 200}, {82, 160}})
        .Body(cloak);
    p.Line({{96, 170}, {104, 214}}, Darker(cloak, 0.35), 3);
    p.Line({{160, 176}, {168, 216}}, Darker(cloak, 0.35), 3);
    // Hood with a floppy tip.
    p.Blob({{118, 44}, {150, 50}, {176, 80}, {184, 118}, {168, 146}, {128, 154}, {94, 142}, {78, 112}, {82, 76},
            {86, 52}, {70, 30}, {100, 40}})
        .Body(cloak);
    // The near-black opening stands in for a face: the eyes and the grin are laid on it and need
    // its darkness to show.
    p.Ellipse(148, 104, 27, 29).Flat(Hex(0x120c10), 2.5);
    p.Eye(138, 96, 5, Hex(0xffcc40));
    p.Eye(160, 96, 5, Hex(0xffcc40));
    // A grin too wide for the face.
    p.Blob({{128, 112}, {146, 118}, {166, 110}, {160, 126}, {146, 130}, {132, 124}}).Flat(Hex(0xf2ead6), 2);
    // Three strokes split the grin into four teeth.
    for (double x : {138.0, 146.0, 154.0}) p.Line({{x, 116}, {x, 128}}, kInk, 1.5);
    // The bib, already stained.
    p.Poly({{130, 146}, {168, 144}, {150, 180}}).Body(Hex(0xe6dccb), 2.5);
    p.Circle(150, 158, 4.5).Fill(Hex(0xa02828));
    p.Circle(157, 166, 2.5).Fill(Hex(0xa02828));
    // The spoon, then the hand gripping it.
    p.Tube({{172, 230}, {188, 178}, {204, 116}}, 7, 9).Body(Hex(0x8a5a32));
    // The bowl's 15 degree tilt matches the lean of the handle: its lower end falls near (204,
    // 115), where the handle stops at (204, 116). Change the tilt or the centre and the two come
    // apart.
    p.Ellipse(210, 92, 17, 24, 15).Body(Hex(0xcdd2da));
    p.Ellipse(211, 95, 10, 15, 15).Fill(Hex(0x8f96a3));
    p.Tube({{158, 150}, {174, 170}, {186, 176}}, 18, 15).Body(cloak);
    // The fist goes last, centred 2 units from the handle's middle point, so it covers both the
    // handle and the end of the sleeve.
    p.Circle(190, 176, 9).Body(kSkin, 2.5);
    return 50;
}

// A knight in plate whose belly plate is itself a mouth.
double IronStomachKnight(Pen& p) {
    const Rgba steel = Hex(0x8e9aae), dark = Hex(0x566074);
    // Shield on the far arm, with a fork for a device.
    p.Blob({{56, 128}, {100, 124}, {104, 168}, {80, 216}, {54, 170}}).Body(Hex(0x742630));
    p.Line({{78, 140}, {78, 196}}, Hex(0xd8b040), 5);
    // A U open at the top. With the long stroke above running up its middle it makes a
    // three-pronged fork.
    p.Line({{68, 140}, {68, 158}, {88, 158}, {88, 140}}, Hex(0xd8b040), 4);
    // The legs start at y = 198, well inside the belly, which reaches down to 216 and hides their
    // tops.
    p.RoundRect(102, 198, 24, 40, 7).Body(dark);
    p.RoundRect(136, 198, 24, 40, 7).Body(dark);
    p.Ellipse(116, 238, 17, 6).Body(dark);
    p.Ellipse(152, 238, 17, 6).Body(dark);
    p.Ellipse(130, 170, 56, 46).Body(steel);
    // The iron stomach: a grille with teeth.
    p.RoundRect(114, 158, 52, 24, 10).Flat(Hex(0x17141c), 2.5);
    // Upper teeth 7 long hang from y = 160 and lower ones 6 long rise from 180, leaving a dark gap
    // of about 7 between them, so the mouth looks open.
    p.Teeth({120, 160}, {160, 160}, 5, 7, 1);
    p.Teeth({122, 180}, {158, 180}, 4, 6, -1);
    for (Pt r : Pts{{92, 150}, {92, 192}, {168, 142}, {130, 206}}) p.Circle(r.x, r.y, 3).Flat(Lighter(steel, 0.4), 1.2);
    // Plume behind the helmet.
    p.Tube({{124, 58}, {104, 36}, {80, 32}, {58, 46}}, 16, 4).Body(Hex(0xb3262e));
    p.Blob({{100, 64}, {128, 50}, {160, 58}, {172, 92}, {168, 126}, {128, 134}, {94, 126}, {90, 92}}).Body(steel);
    p.Line({{112, 56}, {110, 130}}, Darker(steel, 0.3), 3);
    // The slit spans y = 86 to 98 and both eyes sit on its middle line, 92, with a radius of 3.6,
    // so they stay inside it.
    p.RoundRect(126, 86, 44, 12, 5).Flat(Hex(0x0e0c12), 2);
    p.Eye(146, 92, 3.6, Hex(0x9fe8ff));
    p.Eye(161, 92, 3.6, Hex(0x9fe8ff));
    for (double x : {134.0, 144.0, 154.0}) p.Line({{x, 108}, {x + 2, 122}}, Darker(steel, 0.45), 2.5);
    p.Ellipse(152, 138, 22, 15, -10).Body(steel);
    // Sword arm.
    p.Tube({{180, 168}, {214, 66}}, 12, 3).Body(Hex(0xd8dde6));
    p.Line({{186, 150}, {208, 86}}, Hex(0x9aa2b0), 2);
    // The sword is built from the blade outwards: blade, groove, crossguard, arm and then the
    // gauntlet. The gauntlet, centred 4 units below the blade's start, hides the place where they
    // meet.
    p.Tube({{166, 160}, {196, 172}}, 7, 7).Body(Hex(0xd8b040), 2.5);
    p.Tube({{154, 144}, {170, 162}, {178, 170}}, 16, 14).Body(dark);
    p.Circle(180, 172, 10).Body(steel);
    return 56;
}

// Red hood, red eyes, long bow, and the fangs of someone who drinks what he shoots.
double BloodRanger(Pen& p) {
    const Rgba leather = Hex(0x4e3d2b), crimson = Hex(0x8c1f28);
    // The cape lies behind everything else, so it is painted first.
    p.Blob({{110, 112}, {150, 114}, {140, 170}, {120, 228}, {62, 222}, {40, 190}, {70, 150}}).Body(Hex(0x5e141c));
    // The quiver is drawn upright around its own origin, then moved to the back and tilted so its
    // top leans away from the bow. Restore must come before the legs, or the rest of the ranger
    // would be drawn in the quiver's tilted frame.
    p.Save();
    p.Translate(98, 140);
    p.Rotate(-24);
    for (double x : {-5.0, 1.0, 7.0}) {
        p.Line({{x, -30}, {x, -56}}, Hex(0x8a6a44), 2.5);
        p.Poly({{x - 4, -54}, {x + 4, -54}, {x, -64}}).Flat(Hex(0xe8e0d0), 1.2);
    }
    // The box starts at y = -36 while the shafts reach down to -30, so it covers their last 6
    // units and the arrows seem to stand inside.
    p.RoundRect(-12, -36, 24, 64, 7).Body(Hex(0x6a4a2c));
    p.Restore();
    p.Tube({{120, 190}, {110, 236}}, 15, 12).Body(Hex(0x3a2c22));
    p.Tube({{138, 190}, {150, 236}}, 15, 12).Body(Hex(0x3a2c22));
    p.Ellipse(106, 238, 13, 6).Body(Hex(0x241a16));
    p.Ellipse(156, 238, 13, 6).Body(Hex(0x241a16));
    p.Blob({{112, 124}, {148, 124}, {156, 170}, {150, 200}, {110, 200}, {104, 170}}).Body(leather);
    p.Line({{112, 128}, {150, 196}}, Hex(0x9a2a2a), 5);
    p.Tube({{124, 134}, {92, 142}, {66, 130}, {42, 142}}, 15, 6).Body(Hex(0xa82a30));
    p.Blob({{102, 72}, {124, 52}, {160, 60}, {172, 96}, {162, 124}, {128, 134}, {100, 120}, {92, 94}, {76, 62}})
        .Body(crimson);
    p.Blob({{132, 78}, {162, 80}, {168, 104}, {150, 122}, {132, 112}}).Body(Hex(0xdccabb), 2.5);
    p.Eye(147, 94, 4.5, Hex(0xff3030), true);
    // The far eye is smaller and closer to the edge of the face, which turns the head to the
    // right.
    p.Eye(162, 93, 3.4, Hex(0xff3030), true);
    p.Line({{140, 110}, {152, 112}, {162, 107}}, kInk, 2);
    // The fangs start on the mouth line just drawn and have to follow it to hang from the lip.
    p.Poly({{146, 110}, {150, 111}, {148, 118}}).Flat(Hex(0xf6f0e4), 1);
    p.Poly({{154, 110}, {158, 109}, {157, 116}}).Flat(Hex(0xf6f0e4), 1);
    // Bow, string and a nocked arrow.
    p.Line({{172, 60}, {150, 150}, {172, 238}}, Hex(0xe0d8c8), 1.6);
    p.Tube({{172, 60}, {194, 98}, {202, 150}, {194, 202}, {172, 238}}, 5, 5).Body(Hex(0x5a3a24), 2.5);
    p.Circle(172, 60, 4).Flat(Hex(0xb02a2a), 2);
    p.Circle(172, 238, 4).Flat(Hex(0xb02a2a), 2);
    p.InkedLine({{150, 150}, {226, 150}}, Hex(0x8a6a44), 3, 1.5);
    p.Poly({{224, 143}, {240, 150}, {224, 157}}).Flat(Hex(0xc8ccd4), 2);
    p.Tube({{146, 136}, {170, 148}, {196, 150}}, 13, 10).Body(leather);
    // Covers the arrow and the grip where they cross, so the hand seems to hold the bow.
    p.Circle(198, 150, 8).Body(Hex(0xdccabb), 2.5);
    return 46;
}

// Masked, lunging, a crescent blade in each hand and shadow spilling from the feet.
double ShadowDancer(Pen& p) {
    const Rgba suit = Hex(0x3b2d5a), night = Hex(0x2b2340), blade = Hex(0xccd4e6);
    // The spilled shadow is translucent and thins to nothing at its ends. It comes first so that
    // the legs and feet stand on it.
    p.Tube({{104, 238}, {74, 226}, {52, 234}, {30, 218}}, 14, 0).Fill(Hex(0x2a1f40, 0.75));
    p.Tube({{150, 238}, {120, 244}, {86, 244}}, 10, 0).Fill(Hex(0x2a1f40, 0.75));
    // Both scarf tails start under the head's circle, which is drawn later and hides where they
    // begin.
    p.Tube({{126, 92}, {92, 80}, {60, 96}, {26, 76}}, 15, 4).Body(Hex(0x7a3fbf));
    p.Tube({{124, 98}, {88, 108}, {56, 128}, {24, 120}}, 11, 3).Body(Hex(0x5b2d94));
    p.Tube({{118, 178}, {96, 208}, {76, 236}}, 17, 11).Body(night);
    p.Tube({{138, 178}, {162, 206}, {174, 236}}, 17, 11).Body(night);
    p.Ellipse(70, 238, 12, 5).Body(Hex(0x1a1426));
    p.Ellipse(182, 238, 12, 5).Body(Hex(0x1a1426));
    // Far arm and its blade, held low.
    p.Tube({{118, 126}, {92, 150}, {72, 164}}, 12, 9).Body(night);
    // A crescent in one closed outline: it runs down the outer curve to the tip at (42, 222) and
    // back up the inner one. The second blade is made the same way.
    p.Blob({{70, 166}, {60, 190}, {42, 222}, {50, 196}, {62, 170}}).Body(blade, 2.5);
    p.Blob({{114, 112}, {146, 108}, {158, 146}, {142, 186}, {114, 186}, {106, 148}}).Body(suit);
    p.Tube({{108, 168}, {152, 164}}, 11, 11).Body(Hex(0x7a3fbf), 2.5);
    p.Tube({{112, 170}, {98, 196}}, 8, 3).Body(Hex(0x7a3fbf), 2);
    p.Tube({{118, 66}, {100, 50}, {82, 56}}, 12, 2).Body(night);
    p.Circle(134, 86, 30).Body(night);
    // The mask covers only the right side of the head, leaving the dark hood around the back, so
    // the face looks towards the lunge.
    p.Blob({{128, 66}, {162, 70}, {168, 94}, {152, 110}, {130, 100}}).Body(Hex(0xebe6f2), 2.5);
    p.Eye(150, 84, 4, Hex(0x6ff0ff));
    p.Eye(164, 83, 3, Hex(0x6ff0ff));
    p.Line({{150, 90}, {148, 104}}, Hex(0x7a3fbf), 2.5);
    // Near arm thrust forward with the second blade.
    p.Tube({{148, 124}, {176, 110}, {198, 94}}, 12, 9).Body(night);
    p.Blob({{202, 90}, {222, 64}, {244, 50}, {228, 76}, {206, 96}}).Body(blade, 2.5);
    // The near hand is last because it covers both the sleeve's end and the root of the blade.
    p.Circle(200, 92, 7).Body(night, 2.5);
    return 54;
}

// Top hat, monocle, moustache, a coin held up to the light and a sack behind.
double GoldMerchant(Pen& p) {
    const Rgba coat = Hex(0x5e2b6e), gold = Hex(0xe0b030);
    p.Blob({{62, 168}, {92, 150}, {112, 190}, {102, 236}, {56, 236}, {40, 206}}).Body(Hex(0x9c7a4c));
    p.Tube({{80, 150}, {92, 136}}, 8, 10).Body(Hex(0x7a5c36));
    p.Coin(76, 200, 13);
    // The 0.45 flattens these two coins so they seem to lie on the ground, unlike the round one on
    // the sack.
    p.Coin(52, 232, 9, 0.45);
    p.Coin(112, 236, 8, 0.45);
    p.RoundRect(110, 208, 17, 30, 5).Body(Hex(0x2a2230));
    p.RoundRect(138, 208, 17, 30, 5).Body(Hex(0x2a2230));
    p.Ellipse(120, 238, 14, 6).Body(Hex(0x141018));
    p.Ellipse(150, 238, 14, 6).Body(Hex(0x141018));
    p.Ellipse(132, 176, 52, 44).Body(coat);
    p.Blob({{140, 138}, {172, 150}, {180, 184}, {160, 212}, {140, 200}}).Body(Hex(0xb08a3a), 2.5);
    for (double y : {156.0, 174.0, 192.0}) p.Circle(156, y, 4).Flat(gold, 1.5);
    p.Line({{142, 168}, {128, 180}, {144, 194}}, gold, 2.5, true);
    p.Circle(134, 106, 35).Body(Hex(0xe4bc98));
    p.Circle(150, 116, 7).Fill(Hex(0xe88a7a, 0.5));
    p.Ellipse(168, 106, 10, 9).Body(Hex(0xd49a7a), 2.5);
    p.RoundEye(152, 96, 6, 0.4);
    // The same circle is stroked twice: 5 wide in ink, then 3 wide in gold, which leaves 1 unit of
    // ink on either side. The other way round, the ink would bury the gold.
    p.Circle(152, 96, 12).Stroke(kInk, 5);
    p.Circle(152, 96, 12).Stroke(gold, 3);
    // The chain's first point is about 12.8 from the monocle's centre, right at its rim of radius
    // 12.
    p.Line({{142, 104}, {128, 132}, {138, 150}}, gold, 1.8, true);
    p.Blob({{146, 124}, {170, 124}, {162, 134}, {150, 134}}).Flat(Hex(0x3a1e24), 2);
    p.RoundRect(154, 124, 6, 6, 1).Fill(gold);
    // The moustache follows the mouth and the gold tooth, so its two halves, curling away from
    // each other, rest over the upper lip.
    p.Tube({{164, 118}, {180, 122}, {190, 112}}, 8, 2).Body(Hex(0x3a2418), 2);
    p.Tube({{162, 118}, {146, 124}, {138, 116}}, 8, 2).Body(Hex(0x3a2418), 2);
    p.RoundRect(104, 28, 58, 50, 6).Body(Hex(0x29222f));
    p.RoundRect(104, 60, 58, 10, 2).Flat(gold, 2.5);
    // The brim is centred on the crown's bottom edge, y = 78, and drawn after it, hiding the flat
    // end of the crown and the top of the head.
    p.Ellipse(133, 78, 44, 9).Body(Hex(0x1f1a26));
    p.Tube({{164, 160}, {188, 150}, {198, 130}}, 15, 12).Body(coat);
    p.Circle(198, 126, 9).Body(Hex(0xe4bc98), 2.5);
    p.Coin(206, 104, 15);
    // Drawn after the coin and the hand, so its light falls on both.
    p.Glow(206, 104, 30, Hex(0xffe080, 0.35));
    return 56;
}

// A robed maw: horns, a face that is all teeth, tentacles under the hem.
double AbyssDevourer(Pen& p) {
    const Rgba robe = Hex(0x261b3a), tent = Hex(0x4a2466), horn = Hex(0xb8ac9c);
    // The tentacles go under the robe, whose hem hides their roots.
    p.Tube({{100, 214}, {76, 232}, {54, 216}, {46, 190}}, 17, 3).Body(tent);
    p.Tube({{152, 218}, {182, 236}, {204, 222}, {210, 198}}, 17, 3).Body(tent);
    p.Tube({{124, 226}, {116, 240}, {96, 244}}, 14, 2).Body(tent);
    p.Blob({{128, 110}, {168, 124}, {184, 180}, {190, 228}, {128, 236}, {66, 228}, {72, 180}, {88, 124}}).Body(robe);
    p.Line({{128, 150}, {122, 190}, {132, 226}}, Hex(0x9b3cff, 0.7), 3, true);
    p.Tube({{112, 64}, {94, 40}, {98, 14}}, 17, 2).Body(horn);
    p.Tube({{152, 62}, {172, 38}, {192, 30}}, 17, 2).Body(horn);
    p.Blob({{96, 70}, {128, 52}, {166, 62}, {182, 100}, {172, 140}, {128, 150}, {90, 136}, {84, 100}}).Body(robe);
    p.Blob({{130, 88}, {172, 92}, {178, 118}, {160, 140}, {134, 134}, {122, 110}}).Flat(Hex(0x0c0612), 2.5);
    // Dark mouth, violet light, then teeth: in this order the teeth stand out against the light
    // instead of being tinted by it.
    p.Glow(152, 114, 24, Hex(0xa040ff, 0.9));
    p.Teeth({132, 94}, {172, 96}, 6, 9, 1);
    p.Teeth({134, 132}, {164, 136}, 5, 9, -1);
    p.Eye(124, 80, 3.5, Hex(0xd070ff));
    p.Eye(140, 74, 3.5, Hex(0xd070ff));
    p.Eye(158, 76, 3.5, Hex(0xd070ff));
    p.Tube({{160, 150}, {186, 162}, {200, 150}}, 15, 11).Body(robe);
    // Here the glow comes before the orb, so it shows as a halo around a solid ball, not a haze
    // across it.
    p.Glow(208, 136, 34, Hex(0x9b3cff, 0.6));
    p.Circle(208, 136, 16).Body(Hex(0x3a1460));
    p.Line({{200, 130}, {208, 128}, {214, 136}, {206, 142}, {204, 136}}, Hex(0xe0a0ff), 2, true);
    // One finger shape is drawn three times, turned by -30, 0 and 30 degrees about the sleeve's
    // end at (200, 150). Save and Restore belong inside the loop: without them each turn and shift
    // would add to the last. Coming after the orb, the fingers close over its lower edge.
    for (double a : {-30.0, 0.0, 30.0}) {
        p.Save();
        p.Translate(200, 150);
        p.Rotate(a);
        p.Tube({{0, 0}, {8, -8}, {14, -6}}, 5, 1).Body(robe, 2);
        p.Restore();
    }
    return 58;
}

}  // namespace

// Ids run from 1 to 6. Any other id draws nothing and returns -1, which can't be mistaken for a
// hero's own number, as those lie between 46 and 58. Unlike PaintFang, this sets no scale, so the
// heroes are drawn in the coordinates the pen arrives with.
double PaintHero(Pen& p, int id) {
    switch (id) {
        case 1: return NamelessEater(p);
        case 2: return IronStomachKnight(p);
        case 3: return BloodRanger(p);
        case 4: return ShadowDancer(p);
        case 5: return GoldMerchant(p);
        case 6: return AbyssDevourer(p);
        default: return -1;
    }
}

}  // namespace figures

// The star-eating larva: a curled grub the colour of the night sky, its
// skin full of swallowed stars, nibbling one more.

#include <cmath>

#include "painters.h"

namespace figures {

double PaintLarva(Pen& p) {
    StageScale s(p, 0.92);
    const Rgba skin = Hex(0x2c3478), glow = Hex(0x80c0ff);
    p.Glow(128, 170, 110, Hex(0x5060ff, 0.25));
    // Segments from the tail, curled behind, to the head in front.
    const Pts seg = {{60, 120}, {52, 150}, {62, 182}, {86, 206}, {118, 216}, {150, 210}, {176, 190}};
    const double r[] = {14, 19, 24, 28, 31, 32, 30};
    for (size_t i = 0; i < seg.size(); ++i) {
        p.Circle(seg[i].x, seg[i].y, r[i]).Body(Mix(skin, Hex(0x5a3a9a), static_cast<double>(i) / seg.size()));
        p.Star(seg[i].x - r[i] * 0.2, seg[i].y - r[i] * 0.3, r[i] * 0.22, r[i] * 0.09).Fill(Hex(0xfff4c0, 0.95));
        if (i % 2 == 0) p.Circle(seg[i].x + r[i] * 0.35, seg[i].y + r[i] * 0.2, 1.8).Fill(Hex(0xffffff, 0.9));
    }
    for (size_t i = 2; i < seg.size(); ++i)
        p.Tube({{seg[i].x - 4, seg[i].y + r[i] - 2}, {seg[i].x - 2, seg[i].y + r[i] + 10}}, 6, 2).Body(skin, 2);
    // Head.
    p.Circle(196, 160, 34).Body(Hex(0x4a3a9a));
    p.Tube({{190, 130}, {184, 104}, {194, 88}}, 5, 2).Body(skin, 2);
    p.Star(194, 86, 8, 3.5).Flat(Hex(0xffe070), 1.5);
    p.Eye(206, 148, 5, glow);
    p.Eye(224, 150, 4, glow);
    // Mandibles closing on a star.
    p.Tube({{214, 172}, {236, 176}, {242, 164}}, 8, 2).Body(Hex(0xa0d8ff), 2);
    p.Tube({{214, 184}, {234, 196}, {244, 188}}, 8, 2).Body(Hex(0xa0d8ff), 2);
    p.Glow(240, 178, 18, Hex(0xfff0a0, 0.8));
    p.Star(240, 178, 10, 4.5, -70).Flat(Hex(0xffe070), 1.5);
    // Stars it has not eaten yet.
    for (Pt st : Pts{{120, 90}, {160, 70}, {90, 60}, {230, 110}}) {
        p.Glow(st.x, st.y, 10, Hex(0xfff0a0, 0.6));
        p.Star(st.x, st.y, 6, 2.5).Fill(Hex(0xfff4c0));
    }
    return 90;
}

}  // namespace figures

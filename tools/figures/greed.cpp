// The greedy ones: a chest with a tongue, a goblin hugging his sack, a
// golem stacked from coins, and the great gold-swallowing toad.

#include "painters.h"

namespace figures {

namespace {

const Rgba kGold = Hex(0xe0b030);

void Mimic(Pen& p) {
    const Rgba wood = Hex(0x7a4a26);
    for (double x : {86.0, 170.0}) p.Tube({{x, 226}, {x - 4, 238}, {x + 8, 240}}, 9, 4).Body(Darker(wood, 0.3), 2);
    // Box, then the gaping inside, then the lid thrown back.
    p.RoundRect(62, 170, 136, 64, 8).Body(wood);
    p.RoundRect(62, 170, 136, 64, 8).Stroke(kInk, 3);
    p.Line({{62, 202}, {198, 202}}, Darker(wood, 0.35), 3);
    p.RoundRect(60, 180, 140, 10, 3).Flat(kGold, 2.5);
    p.RoundRect(120, 196, 20, 22, 4).Flat(kGold, 2.5);
    p.Circle(130, 206, 3).Fill(kInk);
    p.Blob({{66, 172}, {196, 172}, {192, 128}, {70, 110}}).Flat(Hex(0x2a0a10), 3);
    p.Glow(130, 150, 40, Hex(0xff3040, 0.3));
    p.Eye(104, 134, 6, Hex(0xffd030), true);
    p.Eye(140, 138, 6, Hex(0xffd030), true);
    p.Teeth({70, 172}, {196, 172}, 8, 12, -1);
    p.Poly({{66, 112}, {196, 130}, {188, 96}, {84, 70}}).Body(wood);
    p.Line({{70, 110}, {194, 128}}, Darker(wood, 0.3), 0);
    p.Poly({{78, 106}, {90, 78}, {100, 80}, {88, 108}}).Flat(kGold, 2);
    p.Poly({{166, 124}, {172, 94}, {182, 96}, {178, 126}}).Flat(kGold, 2);
    p.Teeth({72, 114}, {194, 130}, 8, 10, 1);
    // The tongue, and a coin it is tasting.
    p.Tube({{150, 174}, {186, 186}, {214, 174}, {226, 190}}, 16, 9).Body(Hex(0xc0405a));
    p.Coin(222, 160, 10, 1, 20);
}

void GreedyGoblin(Pen& p) {
    const Rgba skin = Hex(0x74a040), vest = Hex(0x6a4a30);
    p.Tube({{116, 196}, {110, 236}}, 14, 11).Body(Darker(skin, 0.2));
    p.Tube({{140, 196}, {148, 236}}, 14, 11).Body(Darker(skin, 0.2));
    p.Ellipse(104, 238, 12, 5).Body(Hex(0x3a2a1a), 2);
    p.Ellipse(154, 238, 12, 5).Body(Hex(0x3a2a1a), 2);
    p.Blob({{106, 140}, {152, 140}, {162, 180}, {150, 206}, {108, 206}, {98, 180}}).Body(vest);
    // Ears like bat wings, nose like a parsnip.
    p.Poly({{96, 104}, {44, 80}, {92, 124}}).Body(skin);
    p.Poly({{158, 96}, {200, 64}, {170, 114}}).Body(skin);
    p.Blob({{96, 96}, {128, 80}, {162, 92}, {168, 124}, {150, 146}, {112, 146}, {94, 126}}).Body(skin);
    p.Eye(132, 106, 4.5, Hex(0xffe040), true);
    p.Eye(154, 104, 3.8, Hex(0xffe040), true);
    p.Line({{124, 96}, {138, 100}}, kInk, 3);
    p.Tube({{146, 112}, {170, 122}, {188, 136}}, 14, 6).Body(Darker(skin, 0.05));
    p.Blob({{124, 128}, {160, 130}, {152, 140}, {130, 140}}).Flat(Hex(0x200c10), 2);
    p.Teeth({126, 129}, {158, 131}, 4, 5, 1, Hex(0xe8d890));
    // The sack he will not let go of.
    p.Blob({{110, 160}, {150, 150}, {174, 178}, {166, 220}, {126, 228}, {104, 204}}).Body(Hex(0xa08050));
    p.Tube({{132, 154}, {140, 140}}, 9, 12).Body(Hex(0x806034), 2);
    p.Coin(142, 136, 9);
    p.Coin(138, 194, 13);
    p.Tube({{104, 166}, {120, 190}, {150, 196}}, 11, 9).Body(skin);
    p.Tube({{160, 156}, {174, 180}, {160, 200}}, 11, 9).Body(skin);
}

void CoinGolem(Pen& p) {
    // Every part is a stack of coins seen edge-on.
    auto stack = [&](double cx, double bottom, double r, int n, double step) {
        for (int i = 0; i < n; ++i) {
            double y = bottom - i * step;
            p.Ellipse(cx, y + step * 0.4, r, r * 0.32).Flat(Hex(0xa87418), 2);
            p.Ellipse(cx, y, r, r * 0.32).Body(kGold, 2);
        }
    };
    stack(108, 236, 15, 5, 9);
    stack(150, 236, 15, 5, 9);
    stack(70, 198, 12, 7, 8);
    stack(128, 196, 44, 9, 9);
    // Head: one thick coin on edge with a ruby for an eye.
    p.Ellipse(132, 92, 30, 28).Flat(Hex(0xa87418), 3);
    p.Ellipse(138, 92, 30, 28).Body(kGold);
    p.Ellipse(138, 92, 20, 18).Stroke(Hex(0xb08018), 3);
    p.Glow(146, 90, 20, Hex(0xff3040, 0.7));
    p.Blob({{138, 90}, {146, 80}, {154, 90}, {146, 100}}).Body(Hex(0xd02040), 2);
    p.Line({{130, 108}, {152, 106}}, kInk, 3);
    // Fist: a heavy stack held forward.
    stack(192, 176, 13, 6, 8);
    p.Coin(194, 132, 20, 0.95);
    p.Coin(170, 200, 8, 0.5);
    p.Coin(60, 236, 9, 0.45);
}

void GoldToad(Pen& p) {
    const Rgba skin = Hex(0xd8a428), belly = Hex(0xf0d27a);
    // A heap of coins under it.
    for (int i = 0; i < 9; ++i) p.Coin(44 + i * 22, 236 - (i % 2) * 4, 11, 0.45, (i % 3 - 1) * 8.0);
    p.Tube({{70, 210}, {44, 222}, {36, 236}}, 22, 12).Body(Darker(skin, 0.15));
    p.Blob({{36, 180}, {60, 106}, {130, 80}, {200, 96}, {236, 150}, {226, 210}, {180, 232}, {70, 232}}).Body(skin);
    p.Blob({{90, 170}, {170, 160}, {212, 196}, {176, 228}, {96, 226}}).Body(belly, 2);
    // Warts are coins too.
    for (Pt w : Pts{{70, 130}, {96, 110}, {60, 170}, {110, 140}, {80, 196}}) p.Coin(w.x, w.y, 7, 0.85);
    p.Tube({{180, 210}, {200, 228}, {214, 238}}, 20, 12).Body(Darker(skin, 0.1));
    // Spiked crest and a crown.
    for (int i = 0; i < 4; ++i) {
        double x = 96 + i * 20;
        p.Poly({{x - 10, 92 - i * 2.0}, {x - 2, 60 - i * 3.0}, {x + 8, 88 - i * 2.0}}).Body(Hex(0xb07818), 2.5);
    }
    p.Poly({{158, 78}, {160, 44}, {172, 60}, {182, 38}, {192, 60}, {204, 46}, {204, 82}}).Body(Hex(0xf0c838));
    p.Circle(182, 70, 5).Flat(Hex(0x30c080), 1.5);
    p.Eye(170, 100, 8, Hex(0xff3020), true);
    p.Eye(208, 106, 7, Hex(0xff3020), true);
    // A mouth from ear to ear with an old coin in it.
    p.Blob({{140, 136}, {200, 140}, {244, 128}, {236, 160}, {190, 172}, {150, 158}}).Flat(Hex(0x3a0c10), 3);
    p.Ellipse(204, 150, 22, 20).Flat(Hex(0xa87418), 2.5);
    p.Ellipse(206, 148, 22, 20).Body(Hex(0xf0c030), 2.5);
    p.RoundRect(199, 141, 14, 14, 2).Flat(Hex(0x3a0c10), 2);
    p.Line({{140, 136}, {200, 142}, {244, 128}}, kInk, 3, true);
    p.Glow(206, 148, 40, Hex(0xffe080, 0.3));
}

}  // namespace

double PaintGreed(Pen& p, int grade) {
    StageScale s(p, GradeScale(grade));
    switch (grade) {
        case 1: Mimic(p); return 78;
        case 2: GreedyGoblin(p); return 52;
        case 3: CoinGolem(p); return 76;
        default: GoldToad(p); return 108;
    }
}

}  // namespace figures

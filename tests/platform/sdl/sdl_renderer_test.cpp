/*
 * Draws small node trees into an offscreen picture and checks the colours at chosen canvas points.
 * The fixture gives each test an engine, a 720 x 1280 canvas node and a picture; a test builds
 * boxes, calls Draw and then samples pixels, so a change to the tree shows only after another
 * Draw. Tests about density and window shape make pictures of their own sizes from the same tree.
 * Sprites and log counts are covered too.
 */
#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/screen_fill.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/picture.h"

using namespace vl;
using picture::At;
using picture::Count;
using picture::Near;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Helpers build the tree under canvasNode, and Draw renders from the engine's root, so nodes
// placed beside the canvas are drawn as well.
struct RenderFixture : ::testing::Test {
    Engine engine;
    Node* canvasNode = nullptr;
    sdl::OffscreenCanvas pic;
    Color bg{0, 0, 0, 1};

    void SetUp() override {
        ASSERT_TRUE(pic.ok()) << pic.error();
        pic.renderer()->SetBackground(bg);
        canvasNode = Node::Create("Canvas", engine.root());
        canvasNode->SetSize({720, 1280});
        Log::SetEcho(false);
        // Tests count log messages, so what earlier tests logged has to go first. The echo is
        // switched back on in TearDown because the setting outlives the fixture.
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    // The centre is relative to the parent; a null parent stands for the canvas node.
    Node* Box(Node* parent, Vec2 centre, Vec2 size, const char* name = "Box") {
        Node* n = Node::Create(name, parent ? parent : canvasNode);
        n->SetLocalPosition({centre.x, centre.y, 0});
        n->SetSize(size);
        return n;
    }
    Image* Paint(Node* n, Color c) {
        auto* i = n->AddComponent<Image>();
        i->SetColor(c);
        return i;
    }
    Text* Write(Node* n, const std::string& s, int size = 40) {
        auto* t = n->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        return t;
    }
    void Draw() { pic.Render(*engine.root()); }
    // Counts the pixels that stand out from the black background. The threshold on the sum of the
    // channels leaves out the faintest edges of the letters.
    int Ink(const Rect& r) {
        return Count(pic, r, [](Color c) { return c.r + c.g + c.b > 0.3f; });
    }
};

}  // namespace

TEST_F(RenderFixture, SiblingsDrawInOrderAndParentsUnderChildren) {
    Node* a = Box(nullptr, {0, 0}, {200, 200});
    Paint(a, kRed);
    Paint(Box(a, {50, 0}, {100, 100}), kBlue);   // child over its parent
    Node* later = Box(nullptr, {100, 0}, {100, 100});
    Paint(later, kWhite);                        // later sibling over both
    Node* hidden = Box(nullptr, {-50, 0}, {50, 50});
    Paint(hidden, kWhite);
    hidden->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At(pic, {-80, 0}), kRed));
    EXPECT_TRUE(Near(At(pic, {20, 0}), kBlue));
    // At x 70 all three overlap: the red box reaches 100, its blue child spans 0 to 100 and the
    // white sibling 50 to 150.
    EXPECT_TRUE(Near(At(pic, {70, 0}), kWhite));
    EXPECT_TRUE(Near(At(pic, {-50, 0}), kRed));  // inactive: not drawn
    EXPECT_TRUE(Near(At(pic, {0, 300}), bg));
}

// A layer that covers the game (the stand-in video) is a child of the root
// after the canvas: it is drawn over the canvas, and not once it is hidden.
TEST_F(RenderFixture, LayersAfterTheCanvasDrawOverIt) {
    Paint(Box(nullptr, {0, 0}, {200, 200}), kRed);
    Node* layer = Node::Create("CoverLayer", engine.root());
    Node* band = Box(layer, {0, 0}, {720, 100});
    Paint(band, kBlue);
    Draw();
    EXPECT_TRUE(Near(At(pic, {0, 0}), kBlue));
    // The band covers y from -50 to 50, while the red box reaches 100, so at 80 the red is still
    // visible.
    EXPECT_TRUE(Near(At(pic, {0, 80}), kRed));
    layer->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At(pic, {0, 0}), kRed));
}

TEST_F(RenderFixture, NestedScrollViewsClipToTheOverlap) {
    Node* outer = Box(nullptr, {0, 0}, {300, 300});
    outer->AddComponent<ScrollView>();
    Node* inner = Box(outer, {150, 150}, {300, 300});  // its lower-left quarter lies inside outer
    inner->AddComponent<ScrollView>();
    // Larger than both viewports, so the clipping alone decides where red ends.
    Paint(Box(inner, {0, 0}, {2000, 2000}), kRed);
    Draw();
    EXPECT_TRUE(Near(At(pic, {75, 75}), kRed));
    EXPECT_TRUE(Near(At(pic, {-75, -75}), bg));  // in outer only
    EXPECT_TRUE(Near(At(pic, {225, 225}), bg));  // in inner only
    // Outer spans -150 to 150 and inner 0 to 300 on both axes, which leaves a 150 x 150 square.
    // The exact count also catches a clip that is off by one pixel.
    EXPECT_EQ(Count(pic, Rect{{0, 0}, {720, 1280}}, [](Color c) { return c.r > 0.5f; }), 150 * 150);
}

TEST_F(RenderFixture, ScrollViewDrawsItselfUnclippedAndSkipsEmptyViewports) {
    Node* view = Box(nullptr, {0, 0}, {100, 100});
    Paint(view, kBlue);
    view->AddComponent<ScrollView>();
    Paint(Box(view, {0, 0}, {50, 50}), kRed);
    Node* empty = Box(nullptr, {0, 300}, {0, 0});  // an empty clip must not mean "no clip"
    empty->AddComponent<ScrollView>();
    Paint(Box(empty, {0, 0}, {400, 400}), kWhite);
    Draw();
    // The red child reaches only 25 from the centre, so this point shows the view's own image.
    EXPECT_TRUE(Near(At(pic, {40, 40}), kBlue));
    EXPECT_TRUE(Near(At(pic, {0, 0}), kRed));
    EXPECT_TRUE(Near(At(pic, {0, 300}), bg));
}

TEST_F(RenderFixture, RoundedCornersFillAmountAndAlpha) {
    Image* round = Paint(Box(nullptr, {0, 200}, {200, 100}), kRed);
    round->SetCornerRadius(30);
    Image* bar = Paint(Box(nullptr, {0, 0}, {200, 40}), kBlue);
    bar->SetFillAmount(0.25f);
    Paint(Box(nullptr, {0, -200}, {100, 100}), kWhite);
    Paint(Box(nullptr, {0, -200}, {100, 100}), Color(1, 0, 0, 0.5f));
    Draw();
    // The corner's arc is centred at (-70, 220). This point is 28 away on both axes, about 39.6 in
    // all, which is beyond the radius of 30.
    EXPECT_TRUE(Near(At(pic, {-98, 248}), bg));   // the corner is cut
    EXPECT_TRUE(Near(At(pic, {-98, 200}), kRed));  // the edge is not
    EXPECT_TRUE(Near(At(pic, {0, 248}), kRed));
    // A quarter of 200 is 50, so the fill runs from -100 to -50: -60 is inside and -40 is past its
    // end.
    EXPECT_TRUE(Near(At(pic, {-60, 0}), kBlue));  // the left quarter
    EXPECT_TRUE(Near(At(pic, {-40, 0}), bg));
    // Half red over white keeps red at 1 and halves green and blue.
    EXPECT_TRUE(Near(At(pic, {0, -200}), Color(1, 0.5f, 0.5f), 0.02f));
}

TEST_F(RenderFixture, SpritesLoadFromTheFolderAndMissingOnesReportOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("vorlune_sprites_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir / "dot.png").c_str()), 0);
    SDL_FreeSurface(s);
    pic.renderer()->SetSpriteFolder(dir.string());

    Paint(Box(nullptr, {-100, 0}, {80, 80}), kWhite)->SetSprite("dot");
    Paint(Box(nullptr, {100, 0}, {80, 80}), kBlue)->SetSprite("nope");
    Draw();
    // The second Draw meets the missing sprite again; the count of 1 below shows that it is not
    // reported each time.
    Draw();
    EXPECT_TRUE(Near(At(pic, {-100, 0}), Color(0, 1, 0)));
    EXPECT_TRUE(Near(At(pic, {100, 0}), kBlue));  // the colour stands in
    EXPECT_EQ(Log::Count("nope"), 1);
    fs::remove_all(dir);
}

// A dense picture draws a sprite's 2x twin from <dir>@2x, a plain one the
// 1x file; a sprite without a twin draws its 1x file everywhere.
TEST_F(RenderFixture, DensePicturesDrawTheTwiceSet) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vorlune_sets_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The twins live in a folder beside dir, not inside it, so it needs its own removal at the
    // end.
    fs::create_directories(dir.string() + "@2x");
    auto save = [](const fs::path& file, int size, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        // ASSERT_EQ returns without a value, so this lambda has to stay void.
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    };
    // Each file has its own colour, so a pixel tells which one was drawn: green for the 1x dot,
    // magenta for its twin, cyan for the sprite without one.
    save(dir / "dot.png", 4, 0, 255, 0);
    save(dir.string() + "@2x/dot.png", 8, 255, 0, 255);
    save(dir / "solo.png", 4, 0, 255, 255);
    Paint(Box(nullptr, {0, 0}, {80, 80}), kWhite)->SetSprite("dot");
    Paint(Box(nullptr, {0, 200}, {80, 80}), kWhite)->SetSprite("solo");
    struct Case {
        int w, h;
        bool hd;
    } cases[] = {{720, 1280, false}, {900, 1600, false}, {1080, 1920, true}, {1440, 2560, true}, {2000, 1280, false}};
    for (const Case& c : cases) {
        sdl::OffscreenCanvas p(c.w, c.h);
        ASSERT_TRUE(p.ok());
        p.renderer()->SetSpriteFolder(dir.string());
        p.Render(*engine.root());
        const float scale = std::min(c.w / 720.0f, c.h / 1280.0f);
        EXPECT_TRUE(Near(p.PixelAt(c.w / 2, c.h / 2), c.hd ? Color(1, 0, 1) : Color(0, 1, 0))) << c.w << "x" << c.h;
        // Canvas y goes up and pixel rows go down, so 200 units above the centre is a subtraction:
        // at 1080 x 1920 the row is 960 - 300 = 660.
        EXPECT_TRUE(Near(p.PixelAt(c.w / 2, static_cast<int>(c.h / 2 - 200 * scale)), Color(0, 1, 1)))
            << c.w << "x" << c.h;
    }
    EXPECT_EQ(Log::Count("solo"), 0);  // a missing twin is no error
    fs::remove_all(dir);
    fs::remove_all(dir.string() + "@2x");
}

TEST_F(RenderFixture, LetterboxKeepsTheCanvasShapeWithBlackBars) {
    sdl::OffscreenCanvas square(1000, 1000);
    ASSERT_TRUE(square.ok());
    square.renderer()->SetBackground(kBlue);
    Paint(Box(nullptr, {0, 0}, {720, 100}), kRed);
    square.Render(*engine.root());
    // 1000 / 1280 canvas units a pixel: the canvas is 562.5 wide, centred.
    EXPECT_TRUE(Near(square.PixelAt(500, 500), kRed));
    // Each bar is (1000 - 562.5) / 2 = 218.75 pixels wide, so 225 is just inside the canvas and
    // 212 just outside.
    EXPECT_TRUE(Near(square.PixelAt(225, 500), kRed));
    EXPECT_TRUE(Near(square.PixelAt(212, 500), Color(0, 0, 0)));
    // Row 100 lies above the red band, so the background shows here; the bars stay black and do
    // not take its colour.
    EXPECT_TRUE(Near(square.PixelAt(500, 100), kBlue));
    EXPECT_TRUE(Near(square.PixelAt(950, 100), Color(0, 0, 0)));
}

// The window of another shape: a backdrop marked to fill the screen paints
// the bars too, and what stands on it keeps its size.
TEST_F(RenderFixture, AScreenFillBackdropPaintsTheBarsToo) {
    sdl::OffscreenCanvas square(1000, 1000);
    ASSERT_TRUE(square.ok());
    Node* back = Box(nullptr, {0, 0}, {720, 1280});
    Paint(back, kRed);
    back->AddComponent<ScreenFill>();
    Paint(Box(back, {0, 0}, {100, 100}), kBlue);  // 78 px at 1000 / 1280 px a unit
    square.Render(*engine.root());
    EXPECT_TRUE(Near(square.PixelAt(20, 500), kRed)) << "the left bar";
    EXPECT_TRUE(Near(square.PixelAt(980, 20), kRed)) << "the right bar";
    // The box reaches 39 pixels from the centre, to about 539. Had it grown with the backdrop it
    // would reach about 569, and the check at 550 would find blue.
    EXPECT_TRUE(Near(square.PixelAt(535, 500), kBlue));
    EXPECT_TRUE(Near(square.PixelAt(550, 500), kRed));
}

TEST_F(RenderFixture, LabelsShowNewTextScaleWithTheirNodeAndBoldIsHeavier) {
    Node* label = Box(nullptr, {0, 400}, {600, 100});
    Text* t = Write(label, "一");
    Draw();
    int one = Ink(Rect{{0, 400}, {600, 100}});
    t->SetText("一二三四五");
    Draw();
    // The first character is a single stroke and the others have more, so five of them must give
    // over five times the ink.
    EXPECT_GT(Ink(Rect{{0, 400}, {600, 100}}), one * 5);  // not the cached layout of "一"

    Node* big = Box(nullptr, {0, 0}, {300, 100});
    big->SetLocalScale({2, 2, 1});
    Write(big, "口口");
    Node* small = Box(nullptr, {0, -300}, {300, 100});
    Write(small, "口口");
    Node* bold = Box(nullptr, {0, -450}, {300, 100});
    Write(bold, "<b>口口</b>");
    Draw();
    // The scaled label covers 600 x 200, hence the larger rectangle; none of the rectangles
    // reaches into another label.
    int bigInk = Ink(Rect{{0, 0}, {700, 220}}), smallInk = Ink(Rect{{0, -300}, {300, 100}});
    // Twice the scale gives about four times the area; 3 leaves room for the soft edges.
    EXPECT_GT(bigInk, smallInk * 3);
    EXPECT_GT(Ink(Rect{{0, -450}, {300, 100}}), smallInk * 1.2);
}

TEST_F(RenderFixture, ColouredSpansFadeWithTheLabel) {
    Node* label = Box(nullptr, {0, 0}, {600, 200});
    Text* t = Write(label, "<color=#FF0000>■■■</color>", 80);
    t->SetColor(Color(1, 1, 1, 0.5f));
    Draw();
    float maxRed = 0, maxGreen = 0;
    // These ranges are the label's 600 x 200 rectangle in pixels: x starts at 360 - 300 and y at
    // 640 - 100.
    for (int y = 540; y < 740; ++y)
        for (int x = 60; x < 660; ++x) {
            // Edge pixels are only partly covered, so the brightest one is taken to stand for the
            // full colour of the text.
            maxRed = std::max(maxRed, pic.PixelAt(x, y).r);
            maxGreen = std::max(maxGreen, pic.PixelAt(x, y).g);
        }
    // The span's red replaces the label's white, so no green is left, while the label's alpha of
    // 0.5 still halves it over black.
    EXPECT_NEAR(maxRed, 0.5f, 0.03f);
    EXPECT_EQ(maxGreen, 0);
}

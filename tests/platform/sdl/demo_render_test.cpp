// The widget demo rendered to a picture, and the facts about it that show
// the faults: text inside its rectangle, wrapped lines inside the width,
// list rows clipped to the viewport, the dialog layer over the normal one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/engine.h"
#include "platform/sdl/demo_scene.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/picture.h"

using namespace vl;
using picture::At;
using picture::Count;
using picture::CountAround;
using picture::Near;

namespace {

struct DemoPicture : ::testing::Test {
    static void SetUpTestSuite() {
        engine = new Engine;
        demo::Build(engine->root());
        canvas = new sdl::OffscreenCanvas;
        if (canvas->ok()) canvas->Render(*engine->root());
        // VORLUNE_DEMO_PNG=file.png keeps the picture for a look.
        if (const char* out = std::getenv("VORLUNE_DEMO_PNG")) canvas->SavePng(out, nullptr);
    }
    static void TearDownTestSuite() {
        delete canvas;
        delete engine;
    }
    void SetUp() override { ASSERT_TRUE(canvas->ok()) << canvas->error(); }
    static Engine* engine;
    static sdl::OffscreenCanvas* canvas;
};
Engine* DemoPicture::engine = nullptr;
sdl::OffscreenCanvas* DemoPicture::canvas = nullptr;

bool Yellowish(Color c) { return c.r > 0.6f && c.g > 0.6f && c.b < 0.4f; }
bool Whitish(Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }
bool RowColour(Color c) { return Near(c, demo::kRowColor, 0.05f); }

}  // namespace

TEST_F(DemoPicture, TitleTextStaysInsideItsRectangle) {
    EXPECT_GT(Count(*canvas, demo::kTitle, Yellowish), 500);
    EXPECT_EQ(CountAround(*canvas, demo::kTitle, 24, Yellowish), 0);
}

TEST_F(DemoPicture, ParagraphWrapsInsideItsWidth) {
    const Rect& p = demo::kParagraph;
    EXPECT_GT(Count(*canvas, p, Whitish), 2000);
    // Nothing of the text on the panel's margin around the paragraph.
    EXPECT_EQ(CountAround(*canvas, p, 19, Whitish), 0);
    // The lines fill the width before they break...
    Rect rightStrip{{p.right() - 40, p.center.y}, {80, p.size.y}};
    EXPECT_GT(Count(*canvas, rightStrip, Whitish), 50);
    // ...and there are several of them: bands of rows with ink, gaps between.
    int bands = 0;
    bool inBand = false;
    for (float y = p.top() - 0.5f; y > p.bottom(); y -= 1) {
        bool ink = Count(*canvas, Rect{{p.center.x, y}, {p.size.x, 1}}, Whitish) > 0;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    EXPECT_GE(bands, 4);
}

TEST_F(DemoPicture, ListRowsAreClippedToTheViewport) {
    const Rect& v = demo::kList;
    EXPECT_GT(Count(*canvas, v, RowColour), 20000);
    // 30 rows of 64 reach far below the 440-high viewport; none of them shows there.
    Rect below{{0, (v.bottom() - 640) / 2}, {720, v.bottom() + 640 - 1}};
    EXPECT_EQ(Count(*canvas, below, RowColour), 0);
    EXPECT_EQ(Count(*canvas, below, Whitish), 0);
    EXPECT_TRUE(Near(At(*canvas, {0, v.bottom() - 5}), demo::kBackground));
}

TEST_F(DemoPicture, DialogLayerDrawsOverTheNormalLayer) {
    EXPECT_TRUE(Near(At(*canvas, {80, 90}), demo::kDialogColor));   // where it covers the button
    EXPECT_TRUE(Near(At(*canvas, {-120, 50}), demo::kButtonColor));  // the button beside it
}

TEST_F(DemoPicture, SliderFillShowsItsValue) {
    const Rect& s = demo::kSlider;
    float edge = s.left() + s.size.x * demo::kSliderValue;
    EXPECT_TRUE(Near(At(*canvas, {edge - 10, s.center.y}), demo::kSliderFill));
    EXPECT_TRUE(Near(At(*canvas, {edge + 10, s.center.y}), demo::kSliderBack));
}

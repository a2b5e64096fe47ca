#include "platform/web/web_viewport.h"

#include <gtest/gtest.h>

#include "platform/web/canvas_glyph_metrics.h"

using vl::Rect;
using vl::Vec2;
using vl::web::CanvasGlyphMetrics;
using vl::web::WebViewport;

namespace {

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

// A phone held upright has spare height (bars above and below), a desktop
// tab spare width; either way the canvas keeps 9:16 and stays centred.
TEST(WebViewport, LetterboxesOnTheSpareSide) {
    struct Case {
        int w, h;
        float scale;
        Vec2 origin;
    };
    const Case cases[] = {
        {1170, 2532, 1170.0f / 720, {0, (2532 - 1280 * 1170.0f / 720) / 2}},  // tall phone, dpr 3
        {1920, 1080, 1080.0f / 1280, {(1920 - 720 * 1080.0f / 1280) / 2, 0}},  // landscape tab
        {720, 1280, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        WebViewport vp(c.w, c.h);
        EXPECT_FLOAT_EQ(vp.scale(), c.scale);
        ExpectNear(vp.origin(), c.origin);
        // The canvas's corners land on the canvas rectangle's corners.
        ExpectNear(vp.ToPixel({-360, 640}), vp.origin());
        ExpectNear(vp.ToPixel({360, -640}), {vp.origin().x + vp.size().x, vp.origin().y + vp.size().y});
    }
}

TEST(WebViewport, PixelsAndCanvasPointsRoundTrip) {
    WebViewport vp(1080, 2400);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-360, 640}, Vec2{123.5f, -401}, Vec2{400, 700}}) {
        ExpectNear(vp.ToCanvas(vp.ToPixel(p)), p);
    }
    // y runs up on the canvas and down in pixels.
    EXPECT_LT(vp.ToPixel({0, 100}).y, vp.ToPixel({0, 0}).y);
    // A point in a bar is outside the canvas, not clamped onto it.
    EXPECT_GT(vp.ToCanvas({540, 1}).y, 640);
}

TEST(WebViewport, RectanglesKeepTheirTopEdgeOnTop) {
    WebViewport vp(1440, 2560);  // scale 2, no bars
    // A button 200 x 80 whose centre is 300 above the canvas centre.
    Rect px = vp.ToPixelRect(Rect{{0, 300}, {200, 80}});
    ExpectNear(px.size, {400, 160});
    ExpectNear(px.center, {720, 1280 - 600});
    EXPECT_NEAR(px.center.y - px.size.y / 2, 2 * (640 - 340), 1e-3f) << "top edge in pixels";
}

// The browser is asked about each glyph, size and weight once; the layout
// asks about every glyph of every label it lays out again.
TEST(CanvasGlyphMetrics, AsksTheBrowserOncePerGlyphSizeAndWeight) {
    int advances = 0, extents = 0;
    CanvasGlyphMetrics m(
        [&](char32_t cp, int size, bool bold) {
            ++advances;
            return static_cast<float>(size) * (cp < 0x80 ? 0.5f : 1.0f) + (bold ? 1 : 0);
        },
        [&](int size, bool) {
            ++extents;
            return CanvasGlyphMetrics::FontExtent{size * 0.9f, size * 0.3f};
        });
    EXPECT_FLOAT_EQ(m.Advance(U'中', 28, false), 28);
    EXPECT_FLOAT_EQ(m.Advance(U'中', 28, true), 29);
    EXPECT_FLOAT_EQ(m.Advance(U'a', 28, false), 14);
    EXPECT_FLOAT_EQ(m.Advance(U'中', 40, false), 40);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(m.Advance(U'中', 28, false), 28);
    EXPECT_EQ(advances, 4);

    EXPECT_FLOAT_EQ(m.Ascent(28, false), 28 * 0.9f);
    EXPECT_FLOAT_EQ(m.LineHeight(28, false), 28 * 1.2f);
    EXPECT_FLOAT_EQ(m.LineHeight(28, true), 28 * 1.2f);
    EXPECT_EQ(extents, 2) << "line height and ascent share one question per size and weight";
    EXPECT_EQ(m.measured(), 6);

    // A whole label laid out twice costs the browser nothing the second time.
    auto runs = vl::ParseRichText("第一行<b>加粗</b>\nabc", vl::TextStyle{});
    vl::TextBox box{300, 100};
    vl::LayoutRichText(runs, m, box);
    const long after = m.measured();
    vl::LayoutRichText(runs, m, box);
    EXPECT_EQ(m.measured(), after);
}

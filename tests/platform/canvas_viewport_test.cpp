#include "platform/canvas_viewport.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/draw_list.h"

using vl::Affine;
using vl::CanvasViewport;
using vl::Rect;
using vl::Vec2;

namespace {

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

// A phone held upright has spare height (bars above and below), a desktop
// tab spare width; either way the canvas keeps 9:16 and stays centred.
TEST(CanvasViewport, LetterboxesOnTheSpareSide) {
    struct Case {
        int w, h;
        float scale;
        Vec2 origin;
    };
    const Case cases[] = {
        {1170, 2532, 1170.0f / 720, {0, (2532 - 1280 * 1170.0f / 720) / 2}},  // tall phone, dpr 3
        {1920, 1080, 1080.0f / 1280, {(1920 - 720 * 1080.0f / 1280) / 2, 0}},  // landscape tab
        {720, 1280, 1, {0, 0}},
        {360, 640, 0.5f, {0, 0}},
        {1000, 1280, 1, {140, 0}},       // wide window: bars left and right
        {720, 1600, 1, {0, 160}},        // tall window: bars above and below
        {2560, 1440, 1.125f, {875, 0}},  // a landscape monitor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CanvasViewport vp(c.w, c.h);
        EXPECT_FLOAT_EQ(vp.scale(), c.scale);
        ExpectNear(vp.origin(), c.origin);
        // The canvas's corners land on the canvas rectangle's corners.
        ExpectNear(vp.ToPixel({-360, 640}), vp.origin());
        ExpectNear(vp.ToPixel({360, -640}), {vp.origin().x + vp.size().x, vp.origin().y + vp.size().y});
    }
}

TEST(CanvasViewport, PixelsAndCanvasPointsRoundTrip) {
    CanvasViewport vp(1080, 2400);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-360, 640}, Vec2{123.5f, -401}, Vec2{400, 700}}) {
        ExpectNear(vp.ToCanvas(vp.ToPixel(p)), p);
    }
    // y runs up on the canvas and down in pixels.
    EXPECT_LT(vp.ToPixel({0, 100}).y, vp.ToPixel({0, 0}).y);
    // A point in a bar is outside the canvas, not clamped onto it.
    EXPECT_GT(vp.ToCanvas({540, 1}).y, 640);
}

TEST(CanvasViewport, RectanglesKeepTheirTopEdgeOnTop) {
    CanvasViewport vp(1440, 2560);  // scale 2, no bars
    // A button 200 x 80 whose centre is 300 above the canvas centre.
    Rect px = vp.ToPixelRect(Rect{{0, 300}, {200, 80}});
    ExpectNear(px.size, {400, 160});
    ExpectNear(px.center, {720, 1280 - 600});
    EXPECT_NEAR(px.center.y - px.size.y / 2, 2 * (640 - 340), 1e-3f) << "top edge in pixels";
}

// A node's transform into canvas units and then the viewport, in one: the
// same pixels as taking the two steps.
TEST(CanvasViewport, ComposesANodeTransformIntoPixels) {
    CanvasViewport vp(1170, 2532);
    const Affine node{0.5f, 0.866f, -1.732f, 1.0f, 40, -300};  // turned, scaled, moved
    const Affine px = vp.ToPixels(node);
    for (Vec2 p : {Vec2{0, 0}, Vec2{50, -20}, Vec2{-100, 80}}) ExpectNear(px.Apply(p), vp.ToPixel(node.Apply(p)));
}

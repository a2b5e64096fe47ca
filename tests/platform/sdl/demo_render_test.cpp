#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine.h"
#include "platform/sdl/demo_scene.h"
#include "platform/sdl/offscreen_canvas.h"

using namespace vl;

TEST(DemoRender, WritesPicture) {
    Engine engine;
    demo::Build(engine.root());
    sdl::OffscreenCanvas canvas;
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.Render(*engine.root());
    const char* out = std::getenv("VORLUNE_DEMO_PNG");
    std::string err;
    ASSERT_TRUE(canvas.SavePng(out ? out : "demo.png", &err)) << err;
}

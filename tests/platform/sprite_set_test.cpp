#include "platform/sprite_set.h"

#include <gtest/gtest.h>

#include <algorithm>

using vl::SpriteSet;

// Screens by their drawing buffer: the canvas fits it, and the pixels per
// canvas unit decide the set. A phone of 360 CSS pixels at two device pixels
// shows the canvas at its own size; the dense phones enlarge it by half and more.
TEST(SpriteSet, DenseScreensDrawTheTwiceSet) {
    struct Case {
        const char* screen;
        int w, h;
        bool hd;
    } cases[] = {
        {"720x1280 window", 720, 1280, false},
        {"360x640 at 2", 720, 1280, false},
        {"small window", 450, 800, false},
        {"at 1.25 exactly", 900, 1600, false},
        {"just over 1.25", 904, 1607, true},
        {"412x915 at 2.625", 1081, 2402, true},
        {"390x844 at 3", 1170, 2532, true},
        {"1440x2560 window", 1440, 2560, true},
        {"1920x1080 window, too short", 1920, 1080, false},
        {"3840x2160 window", 3840, 2160, true},
    };
    for (const Case& c : cases) {
        const float scale = std::min(c.w / 720.0f, c.h / 1280.0f);
        EXPECT_EQ(SpriteSet::HighDensity(scale), c.hd) << c.screen << " at " << scale;
    }
}

TEST(SpriteSet, TheTwiceSetLivesBesideTheFolder) {
    EXPECT_EQ(SpriteSet::HighDensityFolder("res/Sprites"), "res/Sprites@2x");
    EXPECT_EQ(SpriteSet::HighDensityFolder("/res/Sprites/"), "/res/Sprites@2x");
}

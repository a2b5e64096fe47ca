/*
 * Feeds hand-made SDL events to the mapper and checks the canvas events that come out. SetGeometry
 * comes first, since it ties window points, drawable pixels and the 720 x 1280 canvas together;
 * canvas points have their origin in the centre and y upwards. The mapper remembers the pointer
 * that is down between calls, so the order of the Map calls within a test matters.
 */
#include "platform/sdl/input_mapper.h"

#include <gtest/gtest.h>

#include "platform/canvas_viewport.h"

using namespace vl;
using namespace vl::sdl;

namespace {

SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button state is left at zero, so a Move can come only from the press the mapper saw before.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

void ExpectAt(const std::optional<InputEvent>& e, InputEvent::Kind kind, Vec2 pos) {
    // A failed ASSERT leaves this helper, which keeps the lines below from reading an empty
    // optional.
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, kind);
    EXPECT_NEAR(e->pos.x, pos.x, 0.01f);
    EXPECT_NEAR(e->pos.y, pos.y, 0.01f);
}

}  // namespace

TEST(InputMapper, MouseTapsOnAHighDpiLetterboxedWindow) {
    InputMapper m;
    // 500 x 500 points drawn at 1000 x 1000 pixels: canvas 562.5 px wide, centred.
    m.SetGeometry(CanvasViewport(1000, 1000), {500, 500}, {1000, 1000});
    ExpectAt(m.Map(Button(SDL_MOUSEBUTTONDOWN, 250, 250)), InputEvent::Kind::Down, {0, 0});
    ExpectAt(m.Map(Motion(250, 0)), InputEvent::Kind::Move, {0, 640});
    ExpectAt(m.Map(Button(SDL_MOUSEBUTTONUP, 250, 500)), InputEvent::Kind::Up, {0, -640});
    // Moving with no button held, other buttons, and a release never pressed: nothing.
    EXPECT_FALSE(m.Map(Motion(10, 10)));
    EXPECT_FALSE(m.Map(Button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(m.Map(Button(SDL_MOUSEBUTTONUP, 10, 10)));
    // The way back ends in window points, not pixels: the top centre is pixel (500, 0) and point
    // (250, 0).
    Vec2 w = m.CanvasToWindow({0, 640});
    EXPECT_FLOAT_EQ(w.x, 250);
    EXPECT_FLOAT_EQ(w.y, 0);
}

TEST(InputMapper, TouchesTapWithTheFirstFingerOnly) {
    InputMapper m;
    m.SetGeometry(CanvasViewport(720, 1280), {360, 640}, {720, 1280});
    // Half of 720 is the centre, x 0; a quarter of 1280 is 320 below the top, so y is 640 - 320 =
    // 320.
    ExpectAt(m.Map(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)), InputEvent::Kind::Down, {0, 320});
    EXPECT_FALSE(m.Map(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));  // a second finger
    EXPECT_FALSE(m.Map(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)));
    // The mouse events SDL makes up from the touch are not a second pointer.
    EXPECT_FALSE(m.Map(Button(SDL_MOUSEBUTTONDOWN, 180, 160, SDL_TOUCH_MOUSEID)));
    ExpectAt(m.Map(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)), InputEvent::Kind::Move, {0, 0});
    ExpectAt(m.Map(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f)), InputEvent::Kind::Up, {180, 0});
    // The second finger's press was ignored, so its release stays silent even after the first
    // finger has gone.
    EXPECT_FALSE(m.Map(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f)));
}

TEST(InputMapper, WheelScrollsAtThePointer) {
    InputMapper m;
    m.SetGeometry(CanvasViewport(720, 1280), {720, 1280}, {720, 1280});
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -1;  // rolled towards the player
    e.wheel.y = -1;
    e.wheel.mouseX = 360;
    e.wheel.mouseY = 940;
    auto in = m.Map(e);
    // The pointer is 940 below the top of a window as large as the canvas: 640 - 940 = -300.
    ExpectAt(in, InputEvent::Kind::Wheel, {0, -300});
    EXPECT_FLOAT_EQ(in->wheel, InputMapper::kWheelStep);  // shows rows further down
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // A flipped wheel reports the opposite sign, so the same numbers now scroll the other way.
    EXPECT_FLOAT_EQ(m.Map(e)->wheel, -InputMapper::kWheelStep);
}

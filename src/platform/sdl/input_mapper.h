#pragma once
// Turns SDL's mouse, touch and wheel events into the engine's input, in canvas
// units (origin at the canvas centre, y up, the letterbox bars removed).
// One pointer at a time: the left mouse button, or the first finger down;
// mouse events that SDL makes up from touches are ignored, since the touches
// themselves come through.

#include <SDL.h>
#include <optional>

#include "platform/engine.h"
#include "platform/canvas_viewport.h"

namespace vl::sdl {

class InputMapper {
public:
    // Canvas units scrolled by one notch of the wheel.
    static constexpr float kWheelStep = 80;

    // The canvas in the drawable, and the window's size in points (mouse
    // positions) and in pixels (the drawable; larger on high-DPI screens).
    void SetGeometry(const CanvasViewport& vp, Vec2 windowPoints, Vec2 drawablePixels);

    std::optional<InputEvent> Map(const SDL_Event& e);

    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;

private:
    CanvasViewport vp_;
    Vec2 points_{720, 1280};
    Vec2 pixelsPerPoint_{1, 1};
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace vl::sdl

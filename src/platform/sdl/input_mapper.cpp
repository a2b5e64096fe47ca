/*
 * Reduces SDL's events to one pointer plus the wheel, with positions in canvas units. Positions go
 * from window points to drawable pixels and then through the viewport to the canvas. mouseDown_
 * and fingerDown_ record which device holds the pointer; while one is set, the other device's
 * presses and moves are dropped, so the two never interleave. SetGeometry has to run again
 * whenever the window or the drawable changes size, since Map works from the stored ratios.
 */
#include "platform/sdl/input_mapper.h"

namespace vl::sdl {

void InputMapper::SetGeometry(const CanvasViewport& vp, Vec2 windowPoints, Vec2 drawablePixels) {
    vp_ = vp;
    points_ = windowPoints;
    // A 360-point window over a 720-pixel drawable gives 2. A window of no width or height gets 1
    // on that axis instead of a division by zero.
    pixelsPerPoint_ = {windowPoints.x > 0 ? drawablePixels.x / windowPoints.x : 1,
                       windowPoints.y > 0 ? drawablePixels.y / windowPoints.y : 1};
}

Vec2 InputMapper::WindowToCanvas(Vec2 p) const {
    return vp_.ToCanvas({p.x * pixelsPerPoint_.x, p.y * pixelsPerPoint_.y});
}

Vec2 InputMapper::CanvasToWindow(Vec2 c) const {
    Vec2 px = vp_.ToPixel(c);
    return {px.x / pixelsPerPoint_.x, px.y / pixelsPerPoint_.y};
}

std::optional<InputEvent> InputMapper::Map(const SDL_Event& e) {
    InputEvent out;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) return std::nullopt;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == mouseDown_) return std::nullopt;  // a press we never saw start
        mouseDown_ = down;
        out.kind = down ? InputEvent::Kind::Down : InputEvent::Kind::Up;
        out.pos = WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        return out;
    }
    case SDL_MOUSEMOTION:
        // Hovering is dropped: motion counts only between a Down and its Up.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
        out.kind = InputEvent::Kind::Move;
        out.pos = WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (mouseDown_) return std::nullopt;
        if (e.type == SDL_FINGERDOWN) {
            if (fingerDown_) return std::nullopt;  // a second finger
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            out.kind = InputEvent::Kind::Down;
        } else {
            // finger_ means something only while fingerDown_ is set, so the flag is tested first.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return std::nullopt;
            if (e.type == SDL_FINGERUP) fingerDown_ = false;
            out.kind = e.type == SDL_FINGERUP ? InputEvent::Kind::Up : InputEvent::Kind::Move;
        }
        // SDL gives touch positions as fractions of the window: 0.5 across 720 points is 360.
        out.pos = WindowToCanvas({e.tfinger.x * points_.x, e.tfinger.y * points_.y});
        return out;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        float notches = e.wheel.preciseY;
        // A flipped wheel reports the opposite sign; this turns it back.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) return std::nullopt;
        out.kind = InputEvent::Kind::Wheel;
        // Rolling towards the player (negative y) shows rows further down.
        out.wheel = -notches * kWheelStep;
        out.pos = WindowToCanvas({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
        return out;
    }
    default:
        return std::nullopt;
    }
}

}  // namespace vl::sdl

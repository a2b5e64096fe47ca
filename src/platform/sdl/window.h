#pragma once
// The game's window: portrait, resizable, high-DPI aware, presenting at the
// display's rate, the canvas scaled to fit with bars on the spare sides.
//
// The loop saves the battery: when the engine is idle (nothing moves, nothing
// is queued, no input) it stops stepping and drawing and sleeps in the event
// queue until something happens. While it steps, a frame whose picture is
// the one on screen (a timer waiting, a tap on nothing) is neither drawn nor
// presented; an exposed or resized window is always drawn again.
//
// Input: the left mouse button and touches tap, drag and wheel scroll;
// Escape or the close button quits; minimising or losing focus pauses the
// app and restoring it resumes; the backtick key opens a console line whose
// text runs through vl::Console::Run on Enter.

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/sdl/input_mapper.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace vl::sdl {

class SdlRenderer;

struct WindowOptions {
    std::string title = "Vorlune";
    // Size in points; 0 picks a 9:16 window that fits the screen.
    int width = 0, height = 0;
    bool vsync = true;
    bool hidden = false;  // tests: a window that is never shown
};

class Window {
public:
    explicit Window(Engine& engine);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a window could open: a display and a Chinese font. False with
    // a one-line reason. Cheap enough to ask before building the game.
    static bool CheckDisplay(std::string* error, bool keepVideo = false);
    // False, with a one-line reason, when there is no display or no Chinese font.
    bool Open(const WindowOptions& options, std::string* error);

    // One turn of the loop: events, then a frame if anything moves. When
    // `mayWait` and the game is idle, first sleeps until an event comes (or a
    // short timeout, so that reports from other threads are not left waiting).
    // False once the player has asked to quit (OnApplicationQuit has been sent).
    bool RunOnce(bool mayWait = true);

    void HandleEvent(const SDL_Event& e);

    bool quitRequested() const { return quit_; }
    bool paused() const { return paused_; }
    bool consoleOpen() const { return consoleOpen_; }
    const std::string& consoleLine() const { return consoleLine_; }
    // Frames drawn and presented so far.
    long framesDrawn() const { return frames_; }
    // Frame steps of the engine so far, drawn or not.
    long framesStepped() const { return steps_; }
    Vec2 CanvasToWindow(Vec2 canvasPoint) const { return input_.CanvasToWindow(canvasPoint); }
    SDL_Window* sdlWindow() const { return window_; }
    SdlRenderer* renderer() const { return renderer_.get(); }

    static constexpr int kIdleWaitMs = 100;

private:
    void UpdateGeometry();
    void SetPaused(bool p);
    void OpenConsole(bool open);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    InputMapper input_;
    bool videoUp_ = false;
    bool vsync_ = false;
    int refresh_ = 60;
    bool quit_ = false, quitSent_ = false;
    bool paused_ = false;
    bool dirty_ = true;
    bool idle_ = false;
    bool consoleOpen_ = false;
    std::string consoleLine_;
    unsigned long long last_ = 0;
    long frames_ = 0;
    long steps_ = 0;
};

// Opens the window and runs the game until the player quits. Returns the
// process exit code; prints a one-line reason when there is no display.
int RunWindow(Engine& engine, const WindowOptions& options);

}  // namespace vl::sdl

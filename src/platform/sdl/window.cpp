#include "platform/sdl/window.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/console.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/utf8.h"

namespace vl::sdl {

namespace {
// Without a GPU, GL means Mesa's software rasteriser: it costs about 100 MB
// and a tenth of a second or more to load, and draws this game's sprites and
// text no faster than SDL's own software renderer. So where no GPU render
// node exists (and SDL_RENDER_DRIVER does not say otherwise) the window draws
// with the software renderer, and SDL is told not to load GL to look at it.
bool PreferSoftwareRenderer() {
#ifdef __linux__
    const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) return false;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}

const std::string kNoDisplayHint =
    "; run with --headless to play without a window, or --screenshot FILE.png to render a picture";
}  // namespace

Window::Window(Engine& engine) : engine_(engine) {}

Window::~Window() {
    if (engine_.root() && renderer_) engine_.SetRenderer(nullptr);
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::CheckDisplay(std::string* error, bool keepVideo) {
    auto fail = [&](std::string msg) {
        if (error) *error = std::move(msg);
        return false;
    };
    std::string fontError;
    const auto& fonts = FontFinder::Default(&fontError);
    if (!fonts) return fail(fontError);

    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (PreferSoftwareRenderer()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef __linux__
    // The game takes no typed text, so X's input method needs no compose
    // table: parsing the locale's (thousands of lines) was a sixth of the
    // start-up. A table the user names is kept.
    if (!SDL_getenv("XCOMPOSEFILE")) SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
#ifdef __linux__
    // Without these SDL would try every driver, print their complaints and
    // settle on an invisible one.
    if (!driverAsked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return fail("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)" + kNoDisplayHint);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display available (") + SDL_GetError() + ")" + kNoDisplayHint);
    // SDL falls back to drivers that draw nowhere; only take them when asked to.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAsked && (driver == "offscreen" || driver == "dummy"))
        return SDL_QuitSubSystem(SDL_INIT_VIDEO), fail("no display available (only SDL's " + driver + " video driver)" + kNoDisplayHint);
    if (!keepVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool Window::Open(const WindowOptions& o, std::string* error) {
    auto fail = [&](std::string msg) {
        if (error) *error = std::move(msg);
        return false;
    };
    if (!CheckDisplay(error, /*keepVideo=*/true)) return false;
    videoUp_ = true;
    const auto& fonts = FontFinder::Default(nullptr);

    int w = o.width, h = o.height;
    if (w <= 0 || h <= 0) {
        // 9:16, as tall as fits comfortably on the screen.
        SDL_Rect usable{0, 0, 720, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
        h = std::min(960, usable.h * 9 / 10);
        w = h * 9 / 16;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) return fail(std::string("no display available (") + SDL_GetError() + ")" + kNoDisplayHint);
    SDL_SetWindowMinimumSize(window_, 180, 320);

    if (!PreferSoftwareRenderer())
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info;
    vsync_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 && mode.refresh_rate > 0)
        refresh_ = mode.refresh_rate;

    renderer_ = std::make_unique<SdlRenderer>(sdl_, *fonts);
    if (!renderer_->ok()) return fail(renderer_->error());
    renderer_->SetSkipUnchanged(true);
    engine_.SetRenderer(renderer_.get());
    SDL_StopTextInput();  // only the console line takes typed text
    UpdateGeometry();
    last_ = SDL_GetPerformanceCounter();
    // A finger or a mouse: taps wait for the screen to settle, counted on
    // the wall clock, which runs on while the loop sleeps. Presses count when
    // they are handled: the window drains SDL's queue every frame.
    engine_.events().EnableSettling([] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    });
    dirty_ = true;
    return true;
}

void Window::UpdateGeometry() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    input_.SetGeometry(CanvasViewport(pw, ph, Engine::kCanvasWidth, Engine::kCanvasHeight),
                       {static_cast<float>(ww), static_cast<float>(wh)},
                       {static_cast<float>(pw), static_cast<float>(ph)});
}

void Window::SetPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    engine_.SendApplicationPause(p);
}

void Window::OpenConsole(bool open) {
    consoleOpen_ = open;
    consoleLine_.clear();
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    if (renderer_) renderer_->SetOverlayLine(open ? std::optional<std::string>("") : std::nullopt);
    dirty_ = true;
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateGeometry();
            dirty_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED: dirty_ = true; break;
        default: break;
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); return;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); return;
    case SDL_KEYDOWN: {
        SDL_Keycode k = e.key.keysym.sym;
        if (consoleOpen_) {
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                std::string line = consoleLine_;
                OpenConsole(false);
                if (!line.empty()) {
                    Log::Info("console: " + line);
                    Console::Run(line);
                }
            } else if (k == SDLK_ESCAPE || k == SDLK_BACKQUOTE) {
                OpenConsole(false);
            } else if (k == SDLK_BACKSPACE && !consoleLine_.empty()) {
                DropLastUtf8Char(consoleLine_);
                renderer_->SetOverlayLine(consoleLine_);
                dirty_ = true;
            }
            return;
        }
        if (k == SDLK_ESCAPE) quit_ = true;
        if (k == SDLK_BACKQUOTE && !e.key.repeat) OpenConsole(true);
        return;
    }
    case SDL_TEXTINPUT:
        if (!consoleOpen_) return;
        for (const char* c = e.text.text; *c; ++c)
            if (*c != '`') consoleLine_ += *c;  // the key that opened the line
        renderer_->SetOverlayLine(consoleLine_);
        dirty_ = true;
        return;
    default:
        if (auto in = input_.Map(e)) engine_.PushInput(*in);
        return;
    }
}

bool Window::RunOnce(bool mayWait) {
    SDL_Event e;
    if (mayWait && !quit_ && engine_.Idle() && !dirty_)
        if (SDL_WaitEventTimeout(&e, kIdleWaitMs)) HandleEvent(e);
    while (!quit_ && SDL_PollEvent(&e)) HandleEvent(e);
    if (quit_) {
        if (!quitSent_) {
            quitSent_ = true;
            engine_.SendApplicationQuit();
        }
        return false;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    if (engine_.Idle() && !dirty_) {
        idle_ = true;
        return true;
    }
    // The time spent asleep is nobody's game time; nor is a long stall.
    if (idle_) dt = 1.0 / refresh_;
    idle_ = false;
    dt = std::clamp(dt, 0.0, 0.1);
    if (dirty_) renderer_->Invalidate();
    dirty_ = false;
    engine_.Step(static_cast<float>(dt));  // draws through the renderer, unless nothing changed
    ++steps_;
    const bool drew = renderer_->drewLastRender();
    if (drew) {
        SDL_RenderPresent(sdl_);
        ++frames_;
        if (vsync_) return true;
    }
    // No vsync to pace us, or nothing presented: keep to the display's rate.
    // An undrawn frame waits in the event queue, so a tap ends the wait.
    const double frame = 1.0 / refresh_;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
    const auto ms = static_cast<int>((frame - spent) * 1000);
    if (ms <= 0) return true;
    if (drew)
        SDL_Delay(static_cast<Uint32>(ms));
    else if (mayWait && SDL_WaitEventTimeout(&e, ms))
        HandleEvent(e);
    return true;
}

int RunWindow(Engine& engine, const WindowOptions& options) {
    Window w(engine);
    std::string error;
    if (!w.Open(options, &error)) {
        std::fprintf(stderr, "vorlune: %s\n", error.c_str());
        return 1;
    }
    while (w.RunOnce()) {
    }
    return 0;
}

}  // namespace vl::sdl

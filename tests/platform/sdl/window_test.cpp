// The window under a display (in CI: a virtual X server, xvfb-run). Skipped
// when no display can be opened.

#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/sdl/demo_scene.h"
#include "platform/tween.h"
#include "platform/tween_manager.h"

using namespace vl;

namespace {

struct Lifecycle : ComponentOf<Lifecycle> {
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

struct WindowFixture : ::testing::Test {
    Engine engine;
    sdl::Window window{engine};
    std::vector<std::string> log;
    double clock = 0;  // the settling clock, moved on by the test

    void SetUp() override {
        demo::Build(engine.root());
        engine.root()->Find("Canvas")->AddComponent<Lifecycle>()->log = &log;
        sdl::WindowOptions o;
        o.width = 360;
        o.height = 640;
        o.hidden = true;
        std::string err;
        if (!window.Open(o, &err)) GTEST_SKIP() << err;
        engine.events().EnableSettling([this] { return clock; });
        Settle();
    }
    // Runs the loop until the window has nothing left to draw.
    void Settle() {
        for (int i = 0; i < 10; ++i) window.RunOnce(false);
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void PushKey(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        Push(e);
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    // A click on a screen that has stood still for a second.
    void PushClick(Vec2 canvasPoint) {
        clock += 1;
        Vec2 w = window.CanvasToWindow(canvasPoint);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(w.x);
            e.button.y = static_cast<int>(w.y);
            Push(e);
        }
    }
};

}  // namespace

// Needs the real event system (EventSystem::Handle -> Button); against its
// stand-in the tap goes nowhere.
TEST_F(WindowFixture, EndToEndTapOnDemoButtonReachesItsListener) {
    int clicks = 0;
    engine.root()->Find("Canvas/UINormal/Demo/DemoBtn")->GetComponent<Button>()->AddListener([&] { ++clicks; });
    PushClick(demo::kButton.center);
    Settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowFixture, FocusAndMinimisePauseRestoreResumesEscapeQuits) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: said once
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
    PushKey(SDLK_ESCAPE);
    EXPECT_FALSE(window.RunOnce(false));
    EXPECT_FALSE(window.RunOnce(false));
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST_F(WindowFixture, BacktickOpensAConsoleLineThatRunsOnEnter) {
    std::vector<std::string> got;
    Console::Register("window_test_echo", "test", [&](const std::vector<std::string>& args) { got = args; });
    PushKey(SDLK_BACKQUOTE);
    Settle();
    ASSERT_TRUE(window.consoleOpen());
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "`window_test_echo 存档 x");
    Push(t);
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_RETURN);
    Settle();
    EXPECT_FALSE(window.consoleOpen());
    EXPECT_FALSE(window.quitRequested());  // Escape inside the console would only close it
    EXPECT_EQ(got, (std::vector<std::string>{"存档"}));
    Console::Unregister("window_test_echo");
}

TEST_F(WindowFixture, IdleLoopStopsSteppingUntilInputComes) {
    long before = window.framesStepped();
    Settle();
    EXPECT_EQ(window.framesStepped(), before);
    PushClick({0, 0});
    window.RunOnce(false);
    EXPECT_EQ(window.framesStepped(), before + 1);
}

// Once the demo has settled, only a picture that changes is drawn and
// presented: a timer that waits, or a tap on nothing, steps the engine and
// presents nothing; anything that moves is presented every turn; an exposed
// or resized window is drawn again though nothing changed.
TEST_F(WindowFixture, OnlyAChangedPictureIsPresented) {
    constexpr long kTurns = 8;
    Node* btn = engine.root()->Find("Canvas/UINormal/Demo/DemoBtn");
    ASSERT_NE(btn, nullptr);
    auto* face = btn->GetComponent<Image>();
    ASSERT_NE(face, nullptr);
    struct Case {
        const char* what;
        std::function<void()> start;
        long steps, frames;
    };
    const Case cases[] = {
        {"nothing running", [] {}, 0, 0},
        {"a long wait",
         [&] {
             auto t = std::make_shared<float>(0.0f);
             Tween::To(engine, [t] { return *t; }, [t](float v) { *t = v; }, 1.0f, 1000);
         },
         kTurns, 0},
        {"a tap on nothing", [&] { PushClick({0, 0}); }, 1, 0},
        {"the button sliding", [&] { Tween::LocalMoveX(btn, 10000, 1000); }, kTurns, kTurns},
        {"the button fading", [&] { Tween::Fade(face, 0, 1000); }, kTurns, kTurns},
        {"the window exposed", [] { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }, 1, 1},
        {"the window resized", [] { PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.tweens().KillAll();
        Settle();
        const long steps = window.framesStepped(), frames = window.framesDrawn();
        c.start();
        for (long i = 0; i < kTurns; ++i) window.RunOnce(false);
        EXPECT_EQ(window.framesStepped() - steps, c.steps);
        EXPECT_EQ(window.framesDrawn() - frames, c.frames);
    }
}

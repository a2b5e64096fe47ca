#include "headless_main.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app_session.h"
#include "platform/console.h"
#include "platform/console_reader.h"

namespace {

// Without a script, --frames or --run-for, a headless run lasts this long.
constexpr double kDefaultRunSeconds = 1.0;
// A console session lets the game settle after each line for at most this
// much virtual time (a looping animation never settles).
constexpr double kSettleSeconds = 10.0;

bool ReadScript(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    text = ss.str();
    return true;
}

}  // namespace

int RunHeadless(const Options& o, const HeadlessBackend& backend) {
    // Problems with the command line are found before anything is created.
    std::string script;
    if (!o.script.empty() && !ReadScript(o.script, script)) {
        std::cerr << "vorlune: cannot read script " << o.script << ": " << std::strerror(errno)
                  << "\n";
        return 2;
    }
    if (!o.screenshot.empty() && !backend.screenshot) {
        std::cerr
            << "vorlune: --screenshot needs the window backend, which this build does not have\n";
        return 2;
    }

    AppSession session(o);
    vl::Engine& engine = session.engine();
    if (backend.renderer) engine.SetRenderer(backend.renderer);

    vl::ScriptRunner runner(engine);
    runner.SetStep(o.step);
    runner.SetFastClock(o.fastClock);
    if (backend.screenshot)
        runner.SetScreenshotHook(
            [&backend, &engine](const std::string& file) { return backend.screenshot(engine, file); });
    session.OnQuitRequested([&runner] { runner.RequestQuit(); });

    std::unique_ptr<vl::ConsoleReader> reader;
    if (o.console) {
        // Lines that were already queued when "quit" ran are dropped.
        reader = std::make_unique<vl::ConsoleReader>(engine.dispatcher(), 0,
                                                     [&session](const std::string& line) {
                                                         if (!session.quitRequested())
                                                             vl::Console::Run(line);
                                                     });
        reader->Start();
    }

    auto stepFor = [&](double seconds) {
        for (double left = seconds; left > 1e-7 && !session.quitRequested();) {
            if (o.fastClock) {
                left -= engine.AdvanceToNextEvent(left);
                continue;
            }
            float dt = static_cast<float>(std::min<double>(o.step, left));
            engine.Step(dt);
            left -= dt;
        }
    };

    int status = 0;
    bool quit = false;
    if (!o.script.empty()) {
        // The script begins after the first frame, once the scene has started.
        engine.Step(o.step);
        auto outcome = runner.RunText(script, o.script);
        status = vl::ScriptRunner::ExitStatus(outcome);
        quit = outcome == vl::ScriptRunner::Outcome::Quit;
    }

    if (status == 0 && !quit && !session.quitRequested()) {
        if (o.frames) {
            for (long i = 0; i < *o.frames && !session.quitRequested(); ++i) engine.Step(o.step);
        } else if (o.runFor) {
            stepFor(*o.runFor);
        } else if (reader) {
            // Each line runs in the next frame step; then the game settles
            // and the clock waits, still, for the next line.
            engine.Step(o.step);
            while (!session.quitRequested()) {
                for (double t = 0; t < kSettleSeconds && !engine.Idle() && !session.quitRequested();)
                    if (o.fastClock) {
                        t += engine.AdvanceToNextEvent(kSettleSeconds - t);
                    } else {
                        engine.Step(o.step);
                        t += o.step;
                    }
                if (session.quitRequested() || !reader->WaitForInput()) break;
                engine.Step(o.step);
            }
        } else if (o.script.empty()) {
            stepFor(kDefaultRunSeconds);
        }
    }

    if (status == 0 && !o.screenshot.empty()) {
        std::string why = backend.screenshot(engine, o.screenshot);
        if (!why.empty()) {
            std::cerr << "vorlune: --screenshot " << o.screenshot << ": " << why << "\n";
            status = 1;
        }
    }

    if (reader) reader->Stop();
    session.Quit();
    return status;
}

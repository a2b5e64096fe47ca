// vorlune: parses the command line, picks the headless run or the window, and
// turns whatever escapes them into an exit status.
#include <signal.h>

#include <exception>
#include <iostream>

#include "command_line.h"
#include "bot_main.h"
#include "headless_main.h"
#include "platform/app_version.h"
#include "window_main.h"

#if VORLUNE_HAVE_SDL
#include "platform/engine.h"
#include "platform/sdl/offscreen_canvas.h"
#endif

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a write should fail with EFBIG, which
    // the save store reports, rather than kill the game with no word.
    signal(SIGXFSZ, SIG_IGN);
    CommandLine::Result cl = CommandLine::Parse(argc, argv);
    switch (cl.action) {
        case CommandLine::Action::Help:
            std::cout << CommandLine::HelpText();
            return 0;
        case CommandLine::Action::Version:
            std::cout << "vorlune " << vl::AppVersion::String() << "\n";
            return 0;
        case CommandLine::Action::Error:
            std::cerr << "vorlune: " << cl.error << " (see vorlune --help)\n";
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    const Options& options = cl.options;
    try {
        if (!options.bot.empty()) return RunBot(options);
#if VORLUNE_HAVE_SDL
        // The window unless the flags ask for a run on the virtual clock
        // (--headless, a script, a frame count or time span, console lines,
        // a picture); that run takes pictures through the software renderer.
        const bool clocked = options.headless || !options.script.empty() || options.frames ||
                             options.runFor || options.console || !options.screenshot.empty();
        if (options.window || !clocked) return RunWindow(options);
        HeadlessBackend backend;
        backend.screenshot = [](const vl::Engine& engine, const std::string& file) {
            std::string why;
            vl::sdl::RenderToPng(*engine.root(), file, &why);
            return why;
        };
        return RunHeadless(options, backend);
#else
        if (options.window) return RunWindow(options);
        return RunHeadless(options);
#endif
    } catch (const std::exception& e) {
        std::cerr << "vorlune: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "vorlune: stopped by an unknown error\n";
    }
    return 1;
}

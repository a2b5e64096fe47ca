#include "window_main.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#if VORLUNE_HAVE_SDL
#include "app_session.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window.h"

int RunWindow(const Options& options) {
    std::string error;
    // The font found at the last start is kept beside the save record; the
    // display check below is the first to ask for it.
    vl::sdl::FontFinder::SetCacheFile(vl::SaveStore::DefaultFolder(options.saveDir) + "/font-cache.json");
    vl::sdl::PngFile::SetCacheFolder(vl::SaveStore::DefaultFolder(options.saveDir));
    // The video stays up for the window: connecting to the display again
    // would cost the start-up a second round of talks with the X server.
    if (!vl::sdl::Window::CheckDisplay(&error, /*keepVideo=*/true)) {
        std::cerr << "vorlune: " << error << "\n";
        return 1;
    }
    // The sound outlives the session, which plays through it. Its device
    // opens and its files decode on a thread of its own, started once the
    // first frame is on screen: neither stands between the player and the
    // first picture.
    vl::sdl::SdlAudio audio;
    AppSession session(options, &audio);
    vl::sdl::Window window(session.engine());
    if (!window.Open(vl::sdl::WindowOptions{}, &error)) {
        std::cerr << "vorlune: " << error << "\n";
        return 1;
    }
    // The window sends the quit itself when the player closes it; the
    // console's "quit" ends the loop and the session sends it.
    // --run-for counts the wall clock: an idle window does not step the
    // engine, so the game's own clock stands still while nothing moves.
    const auto opened = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count(); };
    std::optional<long> framesBefore;  // drawn before --count-frames-from
    while (window.RunOnce()) {
        if (options.countFrom && !framesBefore && elapsed() >= *options.countFrom) framesBefore = window.framesDrawn();
        if (session.quitRequested() || (options.quitAfterFirstFrame && window.framesDrawn() > 0) ||
            (options.runFor && elapsed() >= *options.runFor)) {
            session.Quit();
            break;
        }
        if (window.framesDrawn() > 0) audio.Start();
    }
    // For the benchmarks: nothing moving draws nothing, music or not.
    std::string counted;
    if (options.countFrom) {
        char after[32];
        std::snprintf(after, sizeof after, "%g", *options.countFrom);
        counted = ", " + std::to_string(window.framesDrawn() - framesBefore.value_or(window.framesDrawn())) +
                  " of them after " + after + " s";
    }
    vl::Log::Info("window: " + std::to_string(window.framesDrawn()) + " frames drawn" + counted + ", " +
                  std::to_string(window.framesStepped()) + " frame steps");
    return 0;
}
#else
int RunWindow(const Options&) {
    std::cerr << "vorlune: this build has no window (SDL2 was not found); run with --headless\n";
    return 2;
}
#endif

#pragma once
// The game without a window, on the virtual clock: never sleeps, runs a
// script, a number of frames or a time span, or a console session.

#include <functional>
#include <string>

#include "command_line.h"
#include "platform/engine.h"
#include "platform/script_runner.h"

// What a backend can lend the headless run: a renderer drawing every frame
// step off screen, and the screenshot hook behind the script's "shot" and
// --screenshot. Both are absent in a build without the window backend.
struct HeadlessBackend {
    vl::Renderer* renderer = nullptr;
    // Draws the engine's scene into a PNG; returns why not, or "".
    std::function<std::string(const vl::Engine& engine, const std::string& file)> screenshot;
};

// Returns the exit status. Exceptions from start-up or a frame step leave it.
int RunHeadless(const Options& options, const HeadlessBackend& backend = {});

/*
 * Owns the span of one game. The constructor readies the random generator, the log and the console
 * commands before it builds the Game, and TearDown later removes the commands, the game and the
 * log in that order. The console's "quit" only raises a flag and calls the hook; the loop that
 * steps the engine decides when to stop and then calls Quit().
 */
#include "app_session.h"

#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>

#include "platform/app_version.h"
#include "platform/console.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/script_runner.h"
#include "run/dev_run_entry_sc.h"
#include "game/game_scene.h"

AppSession::AppSession(const Options& o, vl::Audio* audio) : store_(vl::SaveStore::DefaultFolder(o.saveDir)) {
    // A seed is always chosen here rather than left to the generator, so that
    // the log tells how to replay any run with --seed.
    std::uint64_t seed = 0;
    if (o.seed) {
        seed = *o.seed;
    } else {
        std::random_device rd;
        // Two draws fill 64 bits: the first makes the upper half, the second the lower.
        seed = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }
    vl::Random::Seed(seed);

#ifndef __EMSCRIPTEN__
    // Taken before the log is opened, so a process that is refused here has not touched the other
    // one's log.
    lock_ = std::make_unique<vl::FolderLock>(store_.folder());
    if (!lock_->held())
        throw std::runtime_error(lock_->error() +
                                 "; close it first, or give this one a folder of its own (--save-dir)");
#endif
    std::string logPath = (std::filesystem::path(store_.folder()) / "vorlune.log").string();
    bool logOpen = vl::Log::OpenFile(logPath);
    GameLinks links = GameScene::StandardLinks();
    links.store = &store_;
    links.audio = audio;
    links.resourceRoot = o.resRoot.empty() ? vl::Resources::DefaultRoot(o.argv0.c_str()) : o.resRoot;
    vl::Log::Info("vorlune " + vl::AppVersion::String() + " starting; seed " +
                  std::to_string(seed) + "; saves in " + store_.folder() + "; resources in " +
                  links.resourceRoot);
    if (!logOpen) vl::Log::Error("cannot open the log file " + logPath);

    // Both handlers capture this, so they must be unregistered before the session is gone.
    vl::Console::Register("quit", "退出", [this](const std::vector<std::string>&) {
        quitRequested_ = true;
        if (onQuit_) onQuit_();
    });
    vl::Console::Register("dump", "打印场景树（--pos --rect --scale --alpha --color --interactable --active --all）",
                          [this](const std::vector<std::string>& args) {
                              std::vector<std::string> props;
                              std::string bad;
                              if (!vl::ScriptRunner::DumpFlags(args, props, bad)) {
                                  std::cout << "dump: unknown flag '" << bad << "'\n";
                              } else {
                                  vl::ScriptRunner::Dump(*engine().root(), std::cout, props);
                              }
                              std::cout.flush();
                          });

    try {
        game_ = std::make_unique<Game>(std::move(links));
        if (o.newRun || o.continueRun) {
            // After the game's entry component, so it acts once the save
            // record and the tables are loaded and the first screen is up.
            auto* entry = vl::Node::Create("DevRunEntry", engine().root())->AddComponent<DevRunEntrySc>();
            // Stays 0 for --continue-run, since Parse refuses the two flags together.
            entry->newRunDiff = o.newRun;
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the handlers have to be removed
        // here.
        TearDown();
        throw;
    }
}

AppSession::~AppSession() {
    TearDown();
}

void AppSession::TearDown() {
    vl::Console::Unregister("quit");
    vl::Console::Unregister("dump");
    // Goes before the log closes, so that what the game logs while it is destroyed still has its
    // file.
    game_.reset();
    vl::Log::CloseFile();
}

void AppSession::Quit() {
    if (quitSent_ || !game_) return;
    // Set before the call, so a nested Quit() returns at once.
    quitSent_ = true;
    game_->engine().SendApplicationQuit();
}

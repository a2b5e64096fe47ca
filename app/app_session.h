#pragma once
// One run of the app, shared by the headless loop and the window: the
// start-up sequence in its constructor, the quit in Quit().
//
// Start-up: seed the random generator, choose the save folder, lock it (a
// second process on the same folder stops here with a message: two would
// overwrite each other's record), open <save folder>/vorlune.log, and make
// the Game with the folder's store and the resource root. An exception from
// the scene (a broken content
// table) leaves the constructor; main reports it.

#include <functional>
#include <memory>

#include "command_line.h"
#include "game/game.h"
#include "platform/engine.h"
#include "platform/folder_lock.h"
#include "platform/save_store.h"

namespace vl {
class Audio;
}

class AppSession {
  public:
    // `audio` is the sound output the game plays through (the caller's, and
    // it outlives the session); null: none, the game is silent.
    explicit AppSession(const Options& options, vl::Audio* audio = nullptr);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    vl::Engine& engine() { return game_->engine(); }
    vl::SaveStore& store() { return store_; }

    // The console's "quit" ran: the loop should stop at the next chance.
    bool quitRequested() const { return quitRequested_; }
    // Called when the console's "quit" runs (the script runner stops too).
    void OnQuitRequested(std::function<void()> fn) { onQuit_ = std::move(fn); }

    // Tells the scene the app quits (the game saves then). Once only.
    void Quit();

  private:
    void TearDown();

    vl::SaveStore store_;
    std::unique_ptr<vl::FolderLock> lock_;
    std::unique_ptr<Game> game_;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    std::function<void()> onQuit_;
};

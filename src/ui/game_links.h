#pragma once
// Everything the game is wired with, in one place: how the screens reach one
// another without including each other, and what a run of the game takes
// from outside (the save store, the sound output, the calendar, the
// resources, the ad network, the log's echo). The composition root (game/game.h) fills it in and hands
// it to the UI manager, which owns it for as long as the scene lives; tests
// change a link on that same object (UIMgr::Ins().links()), and everything
// set goes with the scene. An empty link means the screen is not part of
// this game: its caller says so in the log and carries on.

#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace vl {
class Audio;
class Engine;
class RewardVideoSdk;
class SaveStore;
}  // namespace vl
class AdSettings;
class FightObserver;
class IBattleCtrl;

struct GameLinks {
    // --- the screens ---
    // The start screen's buttons: the run screen (for the recorded run),
    // the handbook, the diamond gift.
    std::function<void()> openRun;
    std::function<void()> openHandBook;
    std::function<void()> openGift;
    // A tap on a monster of the run: its detail dialog.
    std::function<void(int monsterId)> openMonsterDlg;
    // The devoured-monster dialog asks before it discards one.
    std::function<void(const std::string& title, const std::string& content, std::function<void()> onOk)>
        showConfirm;
    // The diamond gift's message for a failed grant.
    std::function<void(const std::string& title, const std::string& text)> showTipDlg;
    // A blow that shakes the fight (a critical or a kill), with the shake's
    // strength: the run panel's shake. Empty: a heavy blow only flashes.
    std::function<void(float amplitude)> heavyBlow;
    // The controller a battle unit gets at Init (the run panel, or a test's).
    std::function<IBattleCtrl*()> battleCtrl;
    // Sees the fights the run panel plays (a benchmark's recorder); none in the game.
    FightObserver* fightObserver = nullptr;

    // --- from outside ---
    // The SDK the ad manager sets up; empty: the simulated network.
    std::function<std::unique_ptr<vl::RewardVideoSdk>(vl::Engine&, const AdSettings&)> adSdk;
    // Where the save record lives (the store is the caller's and outlives the game).
    vl::SaveStore* store = nullptr;
    // The sound output (the caller's, outliving the game); null: the one
    // installed already, silent unless someone installed one.
    vl::Audio* audio = nullptr;
    // The calendar the daily ad count follows; empty: the system clock.
    std::function<std::time_t()> clock;
    // The resource folder; empty: left as it is.
    std::string resourceRoot;
    // Whether the log is echoed to stderr (tests keep it quiet).
    bool logEcho = true;
};

#pragma once
// Small static helpers every screen uses: the "|"-separated number lists of
// the tables, delayed calls, and the press effect of tappable items.
//
// Delays are never timers of their own: each is a tween of a throw-away
// number, so it follows the game's speed (the global time scale) unless told
// to ignore it, and it runs on the main thread inside the tween update. A
// delay or effect, once started, cannot be cancelled by the caller; a delay
// given an owner node belongs to it instead: it never runs once the owner is
// destroyed, and Tween::KillTweensOf / KillTreeOf on the owner (or a node
// above it) end it. The run panel hands out the owners of a run's work.

#include <functional>
#include <string_view>
#include <vector>

namespace vl {
class Engine;
class Node;
}

class SomeUtils {
  public:
    using SomeCallBack = std::function<void()>;

    // Seconds of each half of the press effect.
    static constexpr float SCALE_TIME = 0.1f;

    // "3|7" -> {3, 7}. Every "|" splits, so "" and "1|" hold an empty piece;
    // a piece that is not a decimal 32-bit integer (sign and surrounding
    // spaces allowed) throws std::invalid_argument naming the text.
    static std::vector<int> SpliteCfg(std::string_view str);
    // The same for doubles, with "." as the decimal point.
    static std::vector<double> SpliteCfgToDb(std::string_view str);

    // Calls `call` once, `time` seconds later, on game time or (with
    // `ingoreTimeScale`) on real time. An absent callable completes silently;
    // anything it throws is logged and the game goes on.
    static void WaitTimeCall(float time, std::function<void()> call, bool ingoreTimeScale = false);
    // Calls `call` 0.06 s of game time later (not one frame), like WaitTimeCall.
    static void WaitOneFrame(SomeCallBack call);
    // The same, belonging to `owner`. A null owner is a caller's mistake: the
    // call is dropped with an error in the log rather than left to run with
    // nobody to end it.
    static void WaitTimeCall(const vl::Node* owner, float time, std::function<void()> call,
                             bool ingoreTimeScale = false);
    static void WaitOneFrame(const vl::Node* owner, SomeCallBack call);
    // Press effect: scales `tf` to 1.2 over SCALE_TIME, then back to 1 over
    // SCALE_TIME, on game time with the default easing. A second press during
    // the first starts from the scale it finds; the item always ends at 1.
    static void BtnClkEff(vl::Node* tf);

    // The wait of WaitOneFrame.
    static constexpr float ONE_FRAME_WAIT = 0.06f;

    // The engine the waits play in: the game's scene sets it when it is
    // bound (UIMgr::Attach) and clears it when it goes. Without one a wait
    // is dropped with an error in the log.
    static void SetEngine(vl::Engine* engine) { engine_ = engine; }
    static vl::Engine* engine() { return engine_; }

  private:
    inline static vl::Engine* engine_ = nullptr;
};

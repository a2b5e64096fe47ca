#pragma once
// The core of a Sequence handle: child tweens and callbacks laid out on a
// timeline and played as one tween, with the time model of TweenCore.

#include <memory>
#include <string>
#include <vector>

#include "platform/tween_core.h"

namespace vl::detail {

// Tweens laid out on a timeline, played as one tween.
class SequenceCore : public TweenCore {
  public:
    double Duration() const override { return duration_; }

    // Why `child` cannot be nested here, or empty when it can.
    std::string CannotPlace(const TweenCore* child) const;
    // Places `child` (checked with CannotPlace) at `at`. A tween (not a
    // callback) also becomes the place the next join goes to.
    void Place(const std::shared_ptr<TweenCore>& child, double at, bool isTween);
    // The start of the last tween placed (where a join goes).
    double lastStart() const { return lastStart_; }
    void Extend(double by) { duration_ += by; }
    // Moves everything already placed later by `by`.
    void ShiftAll(double by);

    bool TargetsAlive() const override;
    bool TargetsAny(const IdRange& ids) const override;
    void Rewind() override;
    void CollectMoments(double at, std::vector<double>& out) const override;

  protected:
    void Render(double prev, double pos, int cycle, bool events) override;
    void BeginCycle(int cycle) override;
    double NextMomentInCycle(double pos, int cycle) const override;

  public:
    void NotifyKilled() override;

  private:
    struct Item {
        std::shared_ptr<TweenCore> tween;
        double start;
    };
    // Plays children forward from local time `from` to `to`, stopping at every
    // moment in between so callbacks fire in the order of their times.
    void PlayForward(double from, double to);
    void ShowAt(double t);  // no callbacks, latest-starting child first
    const std::vector<double>& Moments() const;

    std::vector<Item> items_;  // kept sorted by start, stable
    double duration_ = 0;
    double lastStart_ = 0;
    // A cache of the layout's moments, rebuilt when the layout changes.
    mutable std::vector<double> moments_;
    mutable bool momentsReady_ = false;
};

}  // namespace vl::detail

#pragma once
// Runs every tween and timed call. The Engine owns one and updates it in
// step 6 of its frame step; game code reaches it through the Tween and
// Sequence helpers (platform/tween.h, platform/sequence.h).
//
// A tween added during an update starts at the next update. Finished and
// killed tweens are only marked while the list is being walked and swept
// out after it, so any callback may create or kill tweens.

#include <memory>
#include <vector>

#include "platform/node.h"

namespace vl {

namespace detail {
class TweenCore;
}

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances game-time tweens by `scaledDelta` and real-time ones by `realDelta`.
    void Update(float scaledDelta, float realDelta);
    // Tweens and timed calls still running.
    int ActiveCount() const;
    // Seconds of real time until the earliest moment a running tween or
    // timed call fires something (see TweenCore::NextMomentIn), game-time
    // ones read through `timeScale`. Infinite when nothing is due: no tween,
    // only paused or cosmetic ones, or only game-time ones while the scale
    // is 0.
    double NextDueIn(float timeScale) const;
    // Kills every tween whose target or owner is this node (optionally completing it:
    // it jumps to its end and runs OnComplete). A sequence that animates the
    // node anywhere inside it is killed as a whole.
    void KillTarget(NodeId target, bool complete = false);
    // Kills the tweens of a node and of all its descendants (pooled despawn,
    // the end of a run's or a fight's work).
    void KillTree(const Node* root, bool complete = false);
    // Kills every tween.
    void KillAll(bool complete = false);

    // Takes a new tween; it first advances at the next Update.
    void Add(std::shared_ptr<detail::TweenCore> tween);

  private:
    // The tweens that target or belong to a node of [first, last) (ascending
    // ids), or every tween when `all`.
    void KillMatching(const NodeId* first, const NodeId* last, bool all, bool complete);

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;
    // Emptied lists of the kills, kept for their memory.
    std::vector<std::vector<std::shared_ptr<detail::TweenCore>>> spareHits_;
    std::vector<std::vector<NodeId>> spareIds_;
};

}  // namespace vl

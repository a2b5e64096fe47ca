#pragma once
// STUB: the tween system is being written; this is its contract with the engine.

namespace vl {

class TweenManager {
public:
    // Advances game-time tweens by `scaledDelta` and real-time ones by `realDelta`.
    void Update(float scaledDelta, float realDelta);
    // Tweens and timed calls still running.
    int ActiveCount() const;
};

}  // namespace vl

#pragma once
// STUB: the tween system is being written; this is its contract with the rest
// of the engine. The real one keeps these signatures.

#include "platform/node.h"

namespace vl {

class TweenManager {
public:
    // Advances game-time tweens by `scaledDelta` and real-time ones by `realDelta`.
    void Update(float scaledDelta, float realDelta);
    // Tweens and timed calls still running.
    int ActiveCount() const;
    // Kills every tween whose target is this node (optionally completing it).
    void KillTarget(NodeId target, bool complete = false);
    // Kills the tweens of a node and of all its descendants (pooled despawn).
    void KillTree(const Node* root, bool complete = false);
};

}  // namespace vl

#include "platform/tween_manager.h"

namespace vl {
void TweenManager::Update(float, float) {}
int TweenManager::ActiveCount() const { return 0; }
void TweenManager::KillTarget(NodeId, bool) {}
void TweenManager::KillTree(const Node*, bool) {}
}  // namespace vl

#include "platform/tween_manager.h"

namespace vl {
void TweenManager::Update(float, float) {}
int TweenManager::ActiveCount() const { return 0; }
}  // namespace vl

#include "platform/event_system.h"

namespace vl {
void EventSystem::Handle(const InputEvent&) { (void)engine_; }
bool EventSystem::TapAt(Vec2) { return false; }
bool EventSystem::TapNode(Node*) { return false; }
Node* EventSystem::selected() const { return nullptr; }
}  // namespace vl

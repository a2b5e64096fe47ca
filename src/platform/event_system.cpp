#include "platform/event_system.h"

namespace vl {
void EventSystem::Handle(const InputEvent&) { (void)engine_; }
}  // namespace vl

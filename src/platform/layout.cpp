#include "platform/layout.h"

namespace vl {
void Layout::ApplyAll(Node&) {}
}  // namespace vl

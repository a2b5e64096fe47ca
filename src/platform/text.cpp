// STUB: stand-in until the widgets land (the real file replaces this one).
#include "platform/text.h"

namespace vl {
void Text::Load(const nlohmann::json&) {}
}  // namespace vl

// STUB: stand-in until the widgets land (the real file replaces this one).
#include "platform/image.h"

namespace vl {
void Image::Load(const nlohmann::json&) {}
}  // namespace vl

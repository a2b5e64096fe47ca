#include "platform/component.h"

#include <nlohmann/json.hpp>

namespace vl {

void Component::Load(const nlohmann::json& /*props*/) {}

}  // namespace vl

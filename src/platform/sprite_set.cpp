/*
 * Names the 2x folder: "art//" gives "art@2x", "/" gives "/@2x".
 */
#include "platform/sprite_set.h"

namespace vl {

std::string SpriteSet::HighDensityFolder(const std::string& dir) {
    std::string out = dir;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out + "@2x";
}

}  // namespace vl

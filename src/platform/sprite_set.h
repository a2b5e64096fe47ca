#pragma once
// Which drawing of the art a screen gets. The sprites come in two sets made
// from the same vector art: <dir>/NAME.png at the canvas's own size and
// <dir>@2x/NAME.png at twice the pixels. A screen that shows more than
// kHighDensityFrom pixels per canvas unit (a phone at two or three device
// pixels per CSS pixel, a high-density window) would enlarge the first set
// and look soft beside its sharp text, so it draws the second, scaled down.

#include <string>

namespace vl {

class SpriteSet {
public:
    static constexpr float kHighDensityFrom = 1.25f;

    // Whether a screen of that many pixels per canvas unit draws the 2x set.
    static bool HighDensity(float pixelsPerUnit) { return pixelsPerUnit > kHighDensityFrom; }
    // The 2x set's folder beside the folder of the 1x set.
    static std::string HighDensityFolder(const std::string& dir);
};

}  // namespace vl

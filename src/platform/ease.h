#pragma once
// The standard easing equations. Every curve maps 0 to 0 and 1 to 1; Back
// and Elastic overshoot in between. Tweens ease with OutQuad unless told.

#include <optional>
#include <string_view>

namespace vl {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
  public:
    static constexpr Ease kDefault = Ease::OutQuad;
    static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;

    // The eased fraction for `t` in [0, 1] (clamped outside it).
    static float Evaluate(Ease ease, float t);
    // "OutBack" -> Ease::OutBack (exact, case-sensitive); nullopt when unknown.
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};

}  // namespace vl

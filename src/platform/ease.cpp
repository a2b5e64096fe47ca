/*
 * Turns a time fraction into an eased one and maps curves to and from their names. Evaluate first
 * settles everything outside 0 to 1, then picks a formula; several families write only the
 * in-curve and get the others by mirroring it or through InOut. Both name lookups share one table
 * indexed by the enum's value.
 */
#include "platform/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vl {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot constants of the Back family.
constexpr float kBack = 1.70158f;
// InOut halves a curve's height, so the larger constant keeps the dip at about 0.1, as deep as
// InBack's.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at 1: at t = 2/2.75 the second gives 0.25 + 0.75.
// Their low points rise from 0 through 0.75 and 0.9375 to 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out built from an in-curve: the first half speeds up, the second is its mirror.
template <class F>
float InOut(float t, F in) {
    // With a square, 0.25 gives 0.125 and 0.75 gives 0.875. The halves meet at 0.5 only if in(1)
    // is 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Must follow the order of Ease. A missing name still compiles and leaves an empty view at the
// end.
constexpr std::array<std::string_view, Easing::kCount> kNames = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // NaN lands on the start too
    // Past this point t lies strictly between 0 and 1, which keeps circIn's square root real.
    if (t >= 1) return 1;
    auto in = [](int n) { return [n](float x) { return Pow(x, n); }; };
    auto out = [](int n) { return [n](float x) { return 1 - Pow(1 - x, n); }; };
    auto expoIn = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto circIn = [](float x) { return 1 - std::sqrt(1 - x * x); };
    // A sine wave under a growing exponential: at 0.5 it gives -1/32 * 0.5, about -0.016, and it
    // reaches 1 at the end.
    auto elasticIn = [](float x) {
        if (x <= 0) return 0.0f;
        if (x >= 1) return 1.0f;
        return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
    };
    auto bounceIn = [](float x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return in(2)(t);
        case Ease::OutQuad:
            return out(2)(t);
        case Ease::InOutQuad:
            return InOut(t, in(2));
        case Ease::InCubic:
            return in(3)(t);
        case Ease::OutCubic:
            return out(3)(t);
        case Ease::InOutCubic:
            return InOut(t, in(3));
        case Ease::InQuart:
            return in(4)(t);
        case Ease::OutQuart:
            return out(4)(t);
        case Ease::InOutQuart:
            return InOut(t, in(4));
        case Ease::InQuint:
            return in(5)(t);
        case Ease::OutQuint:
            return out(5)(t);
        case Ease::InOutQuint:
            return InOut(t, in(5));
        case Ease::InExpo:
            return expoIn(t);
        case Ease::OutExpo:
            return 1 - expoIn(1 - t);
        case Ease::InOutExpo:
            return InOut(t, expoIn);
        case Ease::InCirc:
            return circIn(t);
        case Ease::OutCirc:
            return 1 - circIn(1 - t);
        case Ease::InOutCirc:
            return InOut(t, circIn);
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088 where InBack
            // gives -0.088.
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return InOut(t,
                         [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
        case Ease::InElastic:
            return elasticIn(t);
        case Ease::OutElastic:
            return 1 - elasticIn(1 - t);
        case Ease::InOutElastic:
            return InOut(t, elasticIn);
        case Ease::InBounce:
            return bounceIn(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, bounceIn);
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
    // A negative value wraps to a huge index, so the one bound check catches it too.
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

}  // namespace vl

#pragma once
// Conversions of the combat numbers: every rate product becomes an int by
// truncation toward zero. Out-of-range products (a sweep blow times a huge
// rate) stop at the int limits instead of being undefined.

#include <cmath>
#include <limits>

namespace battle_math {

inline int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (v >= kMax) return std::numeric_limits<int>::max();
    if (v <= kMin) return std::numeric_limits<int>::min();
    return static_cast<int>(v);  // truncates toward zero
}

// A chance roll: a float drawn from [0, 1], both ends included, succeeds when
// it is at most the rate taken in single precision (so a rate of 1 or more
// always succeeds and a rate of 0 succeeds only on an exact 0).
bool Roll(double rate);

// Where Roll takes its draws: the shared generator, unless a source is
// installed (a benchmark notes the draws of the game's fights to play the
// same fights again without any scene). The game never installs one.
class RollSource {
  public:
    virtual ~RollSource() = default;
    // A float in [0, 1].
    virtual float Draw() = 0;
};
// Null goes back to the shared generator.
void SetRollSource(RollSource* source);

}  // namespace battle_math

#include "battle/battle_math.h"

#include "platform/random.h"

namespace battle_math {

bool Roll(double rate) {
    return vl::Random::Range(0.0f, 1.0f) <= static_cast<float>(rate);
}

}  // namespace battle_math

/*
 * Decides chance rolls with a draw from the installed source, or from the shared generator when
 * there is none; the source is not owned and must outlive its installation.
 */
#include "battle/battle_math.h"

#include "platform/random.h"

namespace battle_math {

namespace {
RollSource* g_source = nullptr;
}  // namespace

bool Roll(double rate) {
    const float drawn = g_source ? g_source->Draw() : vl::Random::Range(0.0f, 1.0f);
    return drawn <= static_cast<float>(rate);
}

void SetRollSource(RollSource* source) {
    g_source = source;
}

}  // namespace battle_math

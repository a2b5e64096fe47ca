/*
 * Draws numbers from one generator shared by the whole process, so after Seed the results depend
 * on the order of all draws, whoever makes them.
 */
#include "platform/random.h"

namespace vl {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

void Random::SeedFromOs() {
    std::random_device rd;
    Generator().seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<std::int64_t> d(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(d(Generator()));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable exactly.
    constexpr std::uint32_t kSteps = (1u << 24) - 1;
    std::uint32_t bits = static_cast<std::uint32_t>(Generator()() >> 40);
    double t = static_cast<double>(bits) / kSteps;
    // The difference is taken in double, where two far-apart floats cannot overflow.
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace vl

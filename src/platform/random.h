#pragma once
// The one shared random generator. Seeded from the operating system when the
// engine starts; tests and the bot seed it so that a seed replays a run.

#include <cstdint>
#include <random>

namespace vl {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromOs();
    // Integer in [min, max): the upper bound is excluded; min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max]: both ends can come out.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& Generator();
};

}  // namespace vl

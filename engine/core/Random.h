#pragma once
// The one source of uniform random numbers. Seeded, it repeats exactly (its own generator and
// distributions, so the same seed gives the same battle on every standard library).
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float value();
};

} // namespace engine

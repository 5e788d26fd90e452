#pragma once
// The engine's shared uniform random numbers, for whatever does not need a stream of its own (particles,
// a picked picture). Seeded, it repeats exactly (RandomStream).
#include <cstdint>

namespace engine {

class RandomStream;

class Random {
public:
    static void InitState(uint64_t seed);
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float value();
    /// The shared stream itself.
    static RandomStream& stream();
};

} // namespace engine

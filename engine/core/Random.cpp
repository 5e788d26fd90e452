/*
 * Forwards to one RandomStream shared by all callers, so each draw shifts what the next caller
 * gets.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {

RandomStream& Random::stream()
{
    // Built on first use with a fixed seed, so unseeded runs repeat.
    static RandomStream shared(0x5EED);
    return shared;
}

void Random::InitState(uint64_t seed) { stream().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) { return stream().Range(minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) { return stream().Range(minInclusive, maxInclusive); }

float Random::value() { return stream().value(); }

} // namespace engine

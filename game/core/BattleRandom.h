#pragma once
// The battle's own random numbers: the wave and its drops, the spawn slots, the computer's driving. A
// battle's set-up seeds them; cosmetic effects (particles, promotion pictures) draw from the engine's
// shared Random instead, so a seeded battle plays the same whatever they do.
#include <cstdint>

#include "engine/core/RandomStream.h"

namespace game {

class BattleRandom {
public:
    static engine::RandomStream& stream();
    static void Seed(uint64_t seed) { stream().Seed(seed); }
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) { return stream().Range(minInclusive, maxExclusive); }
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) { return stream().Range(minInclusive, maxInclusive); }
};

} // namespace game

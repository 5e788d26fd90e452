#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {

// xoshiro256** seeded through splitmix64: the same numbers on every platform and standard library.
struct Generator {
    uint64_t s[4];

    explicit Generator(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed)
    {
        for (uint64_t& word : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t Next()
    {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }

    /// Uniform in [0, bound) without modulo bias.
    uint64_t Below(uint64_t bound)
    {
        const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        uint64_t x;
        do {
            x = Next();
        } while (x >= limit);
        return x % bound;
    }
};

Generator& TheGenerator()
{
    static Generator generator(0x5EED);
    return generator;
}

} // namespace

void Random::InitState(uint64_t seed) { TheGenerator().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(TheGenerator().Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive)
{
    const float value = minInclusive + (maxInclusive - minInclusive) * Random::value();
    // Rounding may step just past an end; both ends are inclusive, never beyond.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::value()
{
    // 24 bits, divided by their maximum: 0 and 1 both reachable, every step exact in a float.
    constexpr float kMax = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(TheGenerator().Next() >> 40) / kMax;
}

} // namespace engine

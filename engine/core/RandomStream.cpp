#include "engine/core/RandomStream.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

// xoshiro256** seeded through splitmix64: the same numbers on every platform and standard library.
void RandomStream::Seed(uint64_t seed)
{
    for (uint64_t& word : s) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

uint64_t RandomStream::Next()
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

uint64_t RandomStream::Below(uint64_t bound)
{
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return x % bound;
}

int RandomStream::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float RandomStream::Range(float minInclusive, float maxInclusive)
{
    const float value = minInclusive + (maxInclusive - minInclusive) * this->value();
    // Rounding may step just past an end; both ends are inclusive, never beyond.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float RandomStream::value()
{
    // 24 bits, divided by their maximum: 0 and 1 both reachable, every step exact in a float.
    constexpr float kMax = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(Next() >> 40) / kMax;
}

} // namespace engine

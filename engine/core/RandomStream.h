#pragma once
// A stream of uniform random numbers of its own: seeded, it repeats exactly (its own generator and
// distributions, so the same seed gives the same numbers on every standard library). Random is the
// engine's shared one; a game keeps streams of its own for what must not depend on anything else drawing.
#include <cstdint>
#include <limits>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0x5EED) { Seed(seed); }

    void Seed(uint64_t seed);
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float value();

    // As a standard uniform bit generator (std::shuffle and the like)
    using result_type = uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return Next(); }

private:
    uint64_t Next();
    /// Uniform in [0, bound) without modulo bias.
    uint64_t Below(uint64_t bound);

    uint64_t s[4] = {};
};

} // namespace engine

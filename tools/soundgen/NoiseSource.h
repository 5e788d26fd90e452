#pragma once
// A tiny seeded noise generator, so that every build synthesises the very same sounds.
#include <cstdint>

namespace soundgen {

class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u)
    {
        if (state_ == 0) {
            state_ = 1;
        }
    }

    /// Uniform in [-1, 1).
    float Next()
    {
        // xorshift32: the standard library's distributions are not the same on every library build.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    /// Uniform in [0, 1).
    float NextUnit() { return (Next() + 1.0f) * 0.5f; }

private:
    uint32_t state_;
};

} // namespace soundgen

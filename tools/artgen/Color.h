#pragma once
// One RGBA pixel, 8 bits a channel, with the few colour operations the painters share.
#include <algorithm>
#include <cstdint>

namespace artgen {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool transparent() const { return a == 0; }
    constexpr bool operator==(const Color&) const = default;

    /// The same colour with another opacity.
    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }

    /// Mix towards `other` by t in 0..1 (alpha mixed too).
    constexpr Color Mix(Color other, float t) const
    {
        auto lerp = [t](uint8_t x, uint8_t y) {
            float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
            return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
        };
        return {lerp(r, other.r), lerp(g, other.g), lerp(b, other.b), lerp(a, other.a)};
    }

    /// Lighter (amount > 0) or darker (amount < 0), keeping the alpha.
    constexpr Color Shade(float amount) const
    {
        Color target = amount >= 0 ? Color{255, 255, 255, a} : Color{0, 0, 0, a};
        return Mix(target, amount >= 0 ? amount : -amount);
    }
};

constexpr Color Rgb(uint32_t hex, uint8_t alpha = 255)
{
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), alpha};
}

/// A colour with three tones for light from the top-left: lit edge, face, shadowed edge.
struct Ramp {
    Color light, base, dark;
};

} // namespace artgen

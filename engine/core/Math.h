/*
 * Provides value types with componentwise arithmetic and exact comparison, usable in constant
 * expressions except for Length, which needs a square root.
 */
#pragma once
// Small value types of the engine: vectors, colours, rectangles. Plain data, no invariants.
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact, with no tolerance: 0 equals -0, and a NaN member makes the vectors unequal.
    // InputState relies on this to tell a moved touch from a still one.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vector2 can stand wherever a Vector3 is expected, placed at z
    // = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

/// A colour with alpha, each channel 0..1 (as the game's tints are written).
struct Color {
    // The defaults make an opaque white, the same as white().
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, so it differs from black() only in a.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0; ///< left
    float y = 0; ///< bottom (world) or top (screen pixels), as the user says
    float width = 0;
    float height = 0;

    // All four edges count as inside: x = 10 with width 5 accepts 10 through 15, so a point on the
    // shared edge of two adjoining rectangles is in both. A zero size still contains its own
    // corner, while a negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const
    {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

} // namespace engine

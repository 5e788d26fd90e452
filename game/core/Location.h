#pragma once
// A grid cell: x counts columns to the right, y rows upwards, (0, 0) is the bottom-left cell.
#include <cstdint>
#include <cstdlib>
#include <string>

namespace game::GameDefine {

/// A plain value; coordinates may lie off the board, Limit and OutOfRange keep callers on it.
struct Location {
    int32_t x = 0;
    int32_t y = 0;

    // Construction
    constexpr Location() = default;
    constexpr Location(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    // Text
    /// "(3,-1)"
    std::string ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
    /// "3,-1": a dictionary key for a cell.
    std::string key() const { return std::to_string(x) + "," + std::to_string(y); }

    // Queries
    constexpr bool isSameLocationTo(const Location& location) const { return x == location.x && y == location.y; }
    constexpr bool OutOfRange(int32_t min, int32_t max) const { return x < min || x > max || y < min || y > max; }
    /// Manhattan distance: no diagonal steps.
    constexpr int32_t Distance(const Location& other) const
    {
        return (x > other.x ? x - other.x : other.x - x) + (y > other.y ? y - other.y : other.y - y);
    }
    constexpr bool operator==(const Location&) const = default;

    // Changes, in place
    constexpr void Add(const Location& other)
    {
        x += other.x;
        y += other.y;
    }
    constexpr void Limit(int32_t min, int32_t max)
    {
        x = x < min ? min : (x > max ? max : x);
        y = y < min ? min : (y > max ? max : y);
    }
};

} // namespace game::GameDefine

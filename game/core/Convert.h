#pragma once
// Turns a Direction into a sprite angle, a unit vector or a one-cell step.
#include <array>

#include "engine/core/Math.h"
#include "game/core/Direction.h"
#include "game/core/Location.h"

namespace game::GameDefine {

class Convert {
public:
    // Lookups. Only NONE..RIGHT are valid arguments.
    static constexpr int ToAngle(Direction direction) { return angle[Index(direction)]; }
    static constexpr engine::Vector2 ToVector2(Direction direction) { return vectorValue[Index(direction)]; }
    static constexpr Location ToLocation(Direction direction) { return locationValue[Index(direction)]; }

    // Tables, indexed by the direction's number. Angles turn an up-facing sprite counter-clockwise.
    static constexpr std::array<int, 5> angle{0, 0, 180, 90, -90};
    static constexpr std::array<engine::Vector2, 5> vectorValue{
        engine::Vector2{0, 0}, engine::Vector2{0, 1}, engine::Vector2{0, -1}, engine::Vector2{-1, 0},
        engine::Vector2{1, 0}};
    static constexpr std::array<Location, 5> locationValue{Location{0, 0}, Location{0, 1}, Location{0, -1},
                                                           Location{-1, 0}, Location{1, 0}};

private:
    /// A number outside the tables reads as NONE rather than past their end.
    static constexpr std::size_t Index(Direction direction)
    {
        const auto index = static_cast<std::size_t>(direction);
        return index < angle.size() ? index : 0;
    }
};

} // namespace game::GameDefine

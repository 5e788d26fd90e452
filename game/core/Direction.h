#pragma once
// Facings on the grid and the sides a tank fights for. The numbers index the tables of Convert.
#include <array>
#include <cstdint>

namespace game::GameDefine {

enum class Direction : int32_t {
    NONE = 0,
    UP = 1,    ///< growing y
    DOWN = 2,
    LEFT = 3,
    RIGHT = 4, ///< growing x
};

/// The four facings a tank can take, in the order of their numbers.
inline constexpr std::array<Direction, 4> kFacings{Direction::UP, Direction::DOWN, Direction::LEFT, Direction::RIGHT};

enum class TankSide : int32_t {
    PLAYER = 0, ///< main, second and helper tanks
    ENEMY = 1,
};

} // namespace game::GameDefine

#pragma once
// The fourteen lands of the campaign: each has a theme and brings in one new kind of terrain, in the order
// a player learns them; the last two mix everything.
#include <array>
#include <string_view>

namespace mapgen {

/// Kinds of terrain a land may use, as flags.
enum Terrain : unsigned {
    kBricks = 1u << 0,
    kFoliage = 1u << 1,
    kSea = 1u << 2,
    kIce = 1u << 3,
    kSnow = 1u << 4,
    kSand = 1u << 5,
    kRoad = 1u << 6,
    kRock = 1u << 7,
    kFogSmoke = 1u << 8,
    kMetal = 1u << 9,
    kLava = 1u << 10,
    kGold = 1u << 11,
};

struct LandTheme {
    std::string_view name;
    /// The terrain this land brings in; it is the land's star.
    unsigned introduces;
    /// Everything the land may use.
    unsigned uses;
    /// The brick look of the land's walls (0 to 3).
    int brickLook;
};

inline constexpr unsigned kUpTo(unsigned last) { return (last << 1) - 1; }

inline constexpr std::array<LandTheme, 14> kLands{{
    {"Brick Town", kBricks, kUpTo(kBricks), 0},
    {"Green Hedges", kFoliage, kUpTo(kFoliage), 1},
    {"River Crossing", kSea, kUpTo(kSea), 2},
    {"Ice Works", kIce, kUpTo(kIce), 3},
    {"Snowfield", kSnow, kUpTo(kSnow), 0},
    {"Dunes", kSand, kUpTo(kSand) & ~kSnow, 1},
    {"Highway", kRoad, kUpTo(kRoad) & ~(kSnow | kIce), 2},
    {"Quarry", kRock, kUpTo(kRock) & ~(kSnow | kSea), 3},
    {"Fog Marsh", kFogSmoke, kUpTo(kFogSmoke) & ~(kSand | kIce), 0},
    {"Foundry", kMetal, kUpTo(kMetal) & ~(kSnow | kSea), 1},
    {"Volcano", kLava, kUpTo(kLava) & ~(kSnow | kIce | kSea), 2},
    {"Gold Mine", kGold, kUpTo(kGold) & ~(kSnow | kSea), 3},
    {"Frontier", 0, kUpTo(kGold), 0},
    {"Last Stand", 0, kUpTo(kGold), 2},
}};

} // namespace mapgen

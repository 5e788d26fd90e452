#pragma once
// The dictionary of the battlefield: cell, element and item codes, the element code layout, hit points,
// the cell size and the three tank parameter tables. Constants only.
#include <array>

#include "game/core/TankParameter.h"

namespace game {

class MapCore {
public:
    using TankParameter = game::TankParameter;

    // Scale and campaign
    static constexpr int displayScale = 12; ///< edge of one cell in map units
    static constexpr float NORMAL_SPEED_SCALE = 0.65f;
    static constexpr int LastLand = 13;

    // Ground layer codes (obstacles)
    static constexpr int ELEMENT_EMPTY = 0;
    static constexpr int ELEMENT_BRICK_0 = 1;
    static constexpr int ELEMENT_BRICK_1 = 2;
    static constexpr int ELEMENT_BRICK_2 = 3;
    static constexpr int ELEMENT_BRICK_3 = 4;
    static constexpr int ELEMENT_ICE = 11;
    static constexpr int ELEMENT_ROCK = 12;
    static constexpr int ELEMENT_METAL = 13;
    static constexpr int ELEMENT_GOLD = 14;

    // Live element code layout
    static constexpr int ELEMENT_MASK = 0xFF;       ///< bits 0-7: ground code
    static constexpr int ELEMENT_PARAMETER = 0xF00; ///< bits 8-11: presence bits; all clear = gone

    // Hit points of the hard kinds (rows of the tables below are code - ELEMENT_ICE)
    static constexpr int ELEMENT_ICE_LIFE = 6;
    static constexpr int ELEMENT_ICE_LIFE_HALF = 3;
    static constexpr int ELEMENT_ROCK_LIFE = 20;
    static constexpr int ELEMENT_ROCK_LIFE_HALF = 10;
    static constexpr int ELEMENT_METAL_LIFE = 56;
    static constexpr int ELEMENT_METAL_LIFE_HALF = 28;
    static constexpr int ELEMENT_GOLD_LIFE = 120;
    static constexpr int ELEMENT_GOLD_LIFE_HALF = 60;
    static constexpr std::array<int, 4> elementLife{ELEMENT_ICE_LIFE, ELEMENT_ROCK_LIFE, ELEMENT_METAL_LIFE,
                                                    ELEMENT_GOLD_LIFE};
    static constexpr std::array<int, 4> elementLifeHalf{ELEMENT_ICE_LIFE_HALF, ELEMENT_ROCK_LIFE_HALF,
                                                        ELEMENT_METAL_LIFE_HALF, ELEMENT_GOLD_LIFE_HALF};

    // Sky layer codes (cover above the tanks)
    static constexpr int ELEMENT_SKY_EMPTY = 0;
    static constexpr int ELEMENT_SKY_GRASS_0 = 1;
    static constexpr int ELEMENT_SKY_GRASS_1 = 2;
    static constexpr int ELEMENT_SKY_GRASS_2 = 3;
    static constexpr int ELEMENT_SKY_FOG = 4;
    static constexpr int ELEMENT_SKY_SMOKE = 5;

    // Floor codes (the underGround layer)
    static constexpr int ELEMENT_GROUND_EMPTY = 0;
    static constexpr int ELEMENT_GROUND_SEA = 1;
    static constexpr int ELEMENT_GROUND_LAVA = 2;
    static constexpr int ELEMENT_GROUND_SNOW = 3;
    static constexpr int ELEMENT_GROUND_SAND_0 = 4;
    static constexpr int ELEMENT_GROUND_SAND_1 = 5;
    static constexpr int ELEMENT_GROUND_SAND_2 = 6;
    static constexpr int ELEMENT_GROUND_ROAD = 7;
    static constexpr int ELEMENT_GROUND_EAGLE = 8;

    // Power-up item codes
    static constexpr int ITEM_NONE = 0;
    static constexpr int ITEM_COIN = 1;
    static constexpr int ITEM_LEVELUP = 2;
    static constexpr int ITEM_SHIELD = 3;
    static constexpr int ITEM_REPAIR = 4;
    static constexpr int ITEM_RADIATION = 5;
    static constexpr int ITEM_1UP = 6;
    static constexpr int ITEM_HELP = 7;
    static constexpr int ITEM_TIMESTOP = 8;
    static constexpr int ITEM_STAR_BASE = 20;

    // Element code helpers
    static constexpr bool IsHardElement(int groundCode) { return groundCode >= ELEMENT_ICE && groundCode <= ELEMENT_GOLD; }

    // Tank tables
    /// Human tanks, by level 0..3.
    static constexpr std::array<TankParameter, 4> playTankParameters{{
        {21, 1.0f, 0.6f, 1, 2.6f, 1, 2},
        {22, 1.15f, 0.5f, 2, 2.8f, 2, 6},
        {23, 1.25f, 0.43f, 3, 3.0f, 2, 16},
        {24, 1.35f, 0.3f, 10, 3.2f, 3, 30},
    }};
    /// The computer helper tank, by level 0..2.
    static constexpr std::array<TankParameter, 3> helperTankParameters{{
        {31, 1.0f, 0.6f, 1, 2.5f, 1, 2},
        {32, 1.15f, 0.5f, 2, 2.7f, 2, 6},
        {33, 1.3f, 0.43f, 2, 2.9f, 2, 16},
    }};
    /// Enemy kinds, looked up by `index`, not by row.
    static constexpr std::array<TankParameter, 9> enemyTankParameters{{
        {1, 0.9f, 1.17f, 4, 2.2f, 1, 1},
        {2, 0.85f, 1.0f, 5, 2.5f, 2, 2},
        {3, 1.2f, 0.9f, 7, 2.8f, 1, 0},
        {4, 0.8f, 1.1f, 8, 2.2f, 2, 2},
        {5, 0.75f, 1.0f, 9, 2.0f, 2, 3},
        {15, 0.85f, 1.3f, 9, 2.1f, 2, 5},
        {6, 0.8f, 1.0f, 6, 2.7f, 2, 3},
        {16, 0.75f, 1.1f, 6, 2.4f, 2, 6},
        {17, 0.7f, 1.2f, 6, 2.1f, 3, 10},
    }};

    /// The enemy row whose `index` is `kind`; a kind without a row takes row 0.
    static constexpr const TankParameter& FindEnemyTankParameter(int kind)
    {
        for (const TankParameter& row : enemyTankParameters) {
            if (row.index == kind) {
                return row;
            }
        }
        return enemyTankParameters[0];
    }
};

} // namespace game

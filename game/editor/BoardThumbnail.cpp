/*
 * Turns a stored board into a small picture by asking, for each quarter cell, what lies uppermost
 * there. Draw walks the quarters and ColourAt decides each one, going down from cover to block,
 * then spawn, then floor, and stopping at the first that shows. Both read the map without changing
 * it.
 */
#include "game/editor/BoardThumbnail.h"

#include "game/core/MapCore.h"

namespace game {

namespace {

constexpr engine::Color kFloor{0.1f, 0.11f, 0.1f, 1};
constexpr engine::Color kBrick{0.7f, 0.33f, 0.2f, 1};
constexpr engine::Color kIce{0.7f, 0.9f, 1, 1};
constexpr engine::Color kRock{0.5f, 0.47f, 0.42f, 1};
constexpr engine::Color kMetal{0.75f, 0.77f, 0.8f, 1};
constexpr engine::Color kGold{0.95f, 0.78f, 0.2f, 1};
constexpr engine::Color kSea{0.15f, 0.35f, 0.8f, 1};
constexpr engine::Color kLava{0.9f, 0.3f, 0.05f, 1};
constexpr engine::Color kSnow{0.92f, 0.94f, 0.96f, 1};
constexpr engine::Color kSand{0.78f, 0.68f, 0.42f, 1};
constexpr engine::Color kRoad{0.36f, 0.36f, 0.38f, 1};
constexpr engine::Color kFoliage{0.2f, 0.55f, 0.2f, 1};
constexpr engine::Color kFog{0.65f, 0.67f, 0.7f, 1};
constexpr engine::Color kBase{1, 0.9f, 0.3f, 1};
constexpr engine::Color kPlayer{0.3f, 0.9f, 0.4f, 1};
constexpr engine::Color kEnemy{0.95f, 0.25f, 0.25f, 1};

engine::Color FloorColour(int code)
{
    switch (code) {
    case MapCore::ELEMENT_GROUND_SEA: return kSea;
    case MapCore::ELEMENT_GROUND_LAVA: return kLava;
    case MapCore::ELEMENT_GROUND_SNOW: return kSnow;
    case MapCore::ELEMENT_GROUND_SAND_0:
    case MapCore::ELEMENT_GROUND_SAND_1:
    case MapCore::ELEMENT_GROUND_SAND_2: return kSand;
    case MapCore::ELEMENT_GROUND_ROAD: return kRoad;
    case MapCore::ELEMENT_GROUND_EAGLE: return kBase;
    default: return kFloor;
    }
}

// A block is two by two cells and is stored by its lower left one: a block at (12, 1) holds
// columns 12 and 13 on rows 1 and 2.
bool InBlock(GameDefine::Location block, int x, int y)
{
    return x >= block.x && x <= block.x + 1 && y >= block.y && y <= block.y + 1;
}

} // namespace

engine::Color BoardThumbnail::ColourAt(const MapData& map, int qx, int qy)
{
    const int x = qx / 2;
    const int y = qy / 2;
    const int sky = map.CodeAt(map.sky, x, y);
    if (sky == MapCore::ELEMENT_SKY_FOG || sky == MapCore::ELEMENT_SKY_SMOKE) {
        return kFog;
    }
    if (sky != MapCore::ELEMENT_SKY_EMPTY) {
        return kFoliage;
    }
    const int ground = map.CodeAt(map.ground, x, y);
    const int kind = ground & MapCore::ELEMENT_MASK;
    const int quarters = ground & MapCore::ELEMENT_PARAMETER;
    // The same bit order as in stored bricks. Quarter (5, 2) is the lower right one of cell (2,
    // 1): the shift is 1 + 2 * 0, which gives 0x200.
    const int quarter = 0x100 << ((qx & 1) + 2 * (qy & 1));
    switch (kind) {
    case MapCore::ELEMENT_ICE: return kIce;
    case MapCore::ELEMENT_ROCK: return kRock;
    case MapCore::ELEMENT_METAL: return kMetal;
    case MapCore::ELEMENT_GOLD: return kGold;
    case MapCore::ELEMENT_EMPTY: break;
    default:
        // A brick without quarter bits is whole. Where this quarter is missing, the search goes on
        // to the spawns and the floor beneath.
        if (quarters == 0 || (quarters & quarter) != 0) {
            return kBrick;
        }
        break;
    }
    // Stops before the star base, which shows through its own floor code. The size test lets a map
    // with fewer blocks be drawn too.
    for (int slot = 0; slot < MapData::kStarBaseSlot && slot < static_cast<int>(map.others.size()); ++slot) {
        if (InBlock(map.others[static_cast<std::size_t>(slot)], x, y)) {
            return slot <= MapData::kSecondTankSlot ? kPlayer : kEnemy;
        }
    }
    return FloorColour(map.CodeAt(map.underGround, x, y));
}

engine::Texture2D BoardThumbnail::Draw(const MapData& map)
{
    // A board of 26 cells gives 52 x 52 pixels. Point filtering keeps the quarters sharp when the
    // picture is enlarged.
    const int quarters = map.boardSize * 2;
    engine::Texture2D picture(quarters, quarters);
    picture.filterMode = engine::FilterMode::Point;
    for (int qy = 0; qy < quarters; ++qy) {
        for (int qx = 0; qx < quarters; ++qx) {
            picture.SetPixel(qx, qy, ColourAt(map, qx, qy));
        }
    }
    return picture;
}

} // namespace game

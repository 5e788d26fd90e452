/*
 * Keeps the rules of a player's board while it is edited: blocks never end up on water or lava
 * through a brush, and the base's own cells cannot be painted. Paint turns a quarter into a cell
 * and its presence bits, and PaintCell applies them to the layer the terrain belongs to. The base
 * is a slot in the map plus cells drawn around it, so MoveBase has to keep both in step through
 * RemoveBase and PlaceBase. The edits report whether something changed.
 */
#include "game/editor/ConstructionBoard.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/core/MapCore.h"

namespace game {

using GameDefine::Location;

namespace {

// The mask of a brick's four presence bits, which doubles as the value for a whole cell.
constexpr int kAllQuarters = MapCore::ELEMENT_PARAMETER;

/// Where the campaign puts the six blocks: main tank, second tank, three enemy spawns, the star base.
constexpr std::array<Location, MapData::kSlotCount> kCampaignPlaces{
    {{8, 0}, {16, 0}, {0, ConstructionBoard::kEnemyRow}, {12, ConstructionBoard::kEnemyRow},
     {24, ConstructionBoard::kEnemyRow}, {12, ConstructionBoard::kBaseRow}}};

bool IsBrick(int ground)
{
    const int code = ground & MapCore::ELEMENT_MASK;
    return code >= MapCore::ELEMENT_BRICK_0 && code <= MapCore::ELEMENT_BRICK_3;
}

/// The quarters a stored brick keeps: no bits stored means all four.
int BrickQuarters(int ground)
{
    const int bits = ground & kAllQuarters;
    return bits == 0 ? kAllQuarters : bits;
}

/// A brick of `look` keeping `quarters`, as the stored map writes it: a whole brick is its plain code.
int BrickCode(int look, int quarters)
{
    if (quarters == 0) {
        return MapCore::ELEMENT_EMPTY;
    }
    return quarters == kAllQuarters ? look : look | quarters;
}

bool FloorStopsBlocks(int floor)
{
    return floor == MapCore::ELEMENT_GROUND_SEA || floor == MapCore::ELEMENT_GROUND_LAVA;
}

/// Left and right quarters trade places.
int MirroredQuarters(int bits)
{
    return ((bits & 0x100) << 1) | ((bits & 0x200) >> 1) | ((bits & 0x400) << 1) | ((bits & 0x800) >> 1);
}

/// The ring around a base block at (x, y): the twelve cells of the 4 x 4 square that are not the base.
template <class Visit>
void ForRing(Location base, Visit visit)
{
    for (int y = base.y - 1; y <= base.y + 2; ++y) {
        for (int x = base.x - 1; x <= base.x + 2; ++x) {
            const bool inside = x >= base.x && x <= base.x + 1 && y >= base.y && y <= base.y + 1;
            if (!inside) {
                visit(x, y);
            }
        }
    }
}

} // namespace

// The blocks must be in place before PlaceBase, which reads the base's position from its slot.
ConstructionBoard::ConstructionBoard() : map_(kSize)
{
    map_.others.assign(kCampaignPlaces.begin(), kCampaignPlaces.end());
    PlaceBase();
}

ConstructionBoard::ConstructionBoard(MapData map) : map_(std::move(map)) {}

// Cells are stored row by row from y = 0, so cell (3, 2) of a 26-wide board is entry 55. There is
// no range check here: callers pass cells inside the board.
int& ConstructionBoard::At(std::vector<int>& layer, int x, int y)
{
    return layer[static_cast<std::size_t>(y) * static_cast<std::size_t>(map_.boardSize) + static_cast<std::size_t>(x)];
}

// Painting ---------------------------------------------------------------------------------------------

int ConstructionBoard::BrushQuarters(BrushSize brush, int qx, int qy)
{
    // Quarter (5, 3) lies in cell (2, 1) as its upper right part: the shift is 1 + 2 * 1 = 3,
    // which gives 0x800.
    const int quarter = 0x100 << ((qx & 1) + 2 * (qy & 1));
    switch (brush) {
    case BrushSize::Quarter:
        return quarter;
    case BrushSize::Half:
        return (qy & 1) == 0 ? 0x300 : 0xC00; // the bottom or the top half of the cell
    case BrushSize::Whole:
        return kAllQuarters;
    }
    return kAllQuarters;
}

bool ConstructionBoard::Paint(Terrain terrain, BrushSize brush, int qx, int qy)
{
    // Negative quarters must be refused before the division, because -1 / 2 is 0 and would paint
    // the first cell.
    if (qx < 0 || qy < 0 || qx >= map_.boardSize * 2 || qy >= map_.boardSize * 2) {
        return false;
    }
    return PaintCell(TerrainPalette::Of(terrain), qx / 2, qy / 2, BrushQuarters(brush, qx, qy));
}

bool ConstructionBoard::PaintCell(const TerrainPalette::Kind& kind, int x, int y, int quarters)
{
    if (IsBaseCell(x, y)) {
        return false;
    }
    int& sky = At(map_.sky, x, y);
    int& ground = At(map_.ground, x, y);
    int& floor = At(map_.underGround, x, y);
    // The three codes are references into the map, so a copy taken now is what tells a real change
    // from painting the same thing again.
    const std::array<int, 3> before{sky, ground, floor};
    using Layer = TerrainPalette::Layer;
    switch (kind.layer) {
    case Layer::Ground:
        // Bricks add up by quarters and keep the look already there: 0x300 painted with 0x400
        // becomes 0x700. Over anything else the brush starts a new brick, and the other ground
        // blocks fill the cell whatever the brush.
        if (kind.terrain == Terrain::Brick) {
            const int kept = IsBrick(ground) ? BrickQuarters(ground) : 0;
            const int look = IsBrick(ground) ? ground & MapCore::ELEMENT_MASK : kind.code;
            ground = BrickCode(look, kept | quarters);
        } else {
            ground = kind.code;
        }
        // A block stands on floor, not on water or lava.
        if (FloorStopsBlocks(floor)) {
            floor = MapCore::ELEMENT_GROUND_EMPTY;
        }
        break;
    case Layer::Floor:
        floor = kind.code;
        // The same rule from the other side: water or lava takes away the block that stood there,
        // while the cover above stays.
        if (FloorStopsBlocks(floor)) {
            ground = MapCore::ELEMENT_EMPTY;
        }
        break;
    case Layer::Sky:
        sky = kind.code;
        break;
    case Layer::All:
        // Less than a whole cell rubs out only the quarters of a brick; anything else goes whole.
        if (IsBrick(ground) && quarters != kAllQuarters) {
            ground = BrickCode(ground & MapCore::ELEMENT_MASK, BrickQuarters(ground) & ~quarters);
        } else {
            sky = MapCore::ELEMENT_SKY_EMPTY;
            ground = MapCore::ELEMENT_EMPTY;
            floor = MapCore::ELEMENT_GROUND_EMPTY;
        }
        break;
    }
    return before != std::array<int, 3>{sky, ground, floor};
}

// The base and the spawns ------------------------------------------------------------------------------

bool ConstructionBoard::IsBaseCell(int x, int y) const
{
    const Location base = map_.others[MapData::kStarBaseSlot];
    return x >= base.x && x <= base.x + 1 && y >= base.y && y <= base.y + 1;
}

// With the spawns at columns 8 and 16, each two cells wide, the allowed columns are 1 to 5, 11 to
// 13 and 19 to 23.
bool ConstructionBoard::CanHoldBase(int x)
{
    if (x < 1 || x > kSize - 3) {
        return false;
    }
    // The ring spans x - 1 .. x + 2 on rows 0 .. 3, the player spawns' rows.
    for (int player = MapData::kMainTankSlot; player <= MapData::kSecondTankSlot; ++player) {
        const int spawn = kCampaignPlaces[static_cast<std::size_t>(player)].x;
        if (x - 1 <= spawn + 1 && x + 2 >= spawn) {
            return false;
        }
    }
    return true;
}

// Clears the base's four cells and lays whole bricks around them, overwriting blocks in the ring.
// Water or lava there is dried out first to last, but other floor and the cover of the ring stay.
void ConstructionBoard::PlaceBase()
{
    const Location base = map_.others[MapData::kStarBaseSlot];
    for (int y = base.y; y <= base.y + 1; ++y) {
        for (int x = base.x; x <= base.x + 1; ++x) {
            At(map_.sky, x, y) = MapCore::ELEMENT_SKY_EMPTY;
            At(map_.ground, x, y) = MapCore::ELEMENT_EMPTY;
            At(map_.underGround, x, y) = MapCore::ELEMENT_GROUND_EAGLE;
        }
    }
    ForRing(base, [this](int x, int y) {
        At(map_.ground, x, y) = MapCore::ELEMENT_BRICK_0;
        if (FloorStopsBlocks(At(map_.underGround, x, y))) {
            At(map_.underGround, x, y) = MapCore::ELEMENT_GROUND_EMPTY;
        }
    });
}

// Empties the ring whatever stands in it, so blocks a player painted there are lost with the
// bricks.
void ConstructionBoard::RemoveBase()
{
    const Location base = map_.others[MapData::kStarBaseSlot];
    for (int y = base.y; y <= base.y + 1; ++y) {
        for (int x = base.x; x <= base.x + 1; ++x) {
            At(map_.underGround, x, y) = MapCore::ELEMENT_GROUND_EMPTY;
        }
    }
    ForRing(base, [this](int x, int y) { At(map_.ground, x, y) = MapCore::ELEMENT_EMPTY; });
}

bool ConstructionBoard::MoveBase(int x)
{
    Location& base = map_.others[MapData::kStarBaseSlot];
    if (!CanHoldBase(x) || x == base.x) {
        return false;
    }
    // Both helpers read the slot, so it changes between them. Removing first also matters because
    // the rings overlap: from column 12 to 13, a later removal would take new bricks away.
    RemoveBase();
    base = {x, kBaseRow};
    PlaceBase();
    return true;
}

bool ConstructionBoard::MoveEnemySpawn(int enemy, int x)
{
    if (enemy < 0 || enemy > 2 || x < 0 || x > kSize - 2) {
        return false;
    }
    for (int other = 0; other < 3; ++other) {
        const int otherX = map_.others[static_cast<std::size_t>(MapData::kFirstEnemySlot + other)].x;
        // Two blocks collide when their columns differ by less than 2: beside a spawn at 12,
        // columns 11 to 13 are refused and 10 and 14 are free. Spawns may pass each other, so slot
        // order need not be left to right.
        if (other != enemy && x - otherX < 2 && otherX - x < 2) {
            return false;
        }
    }
    Location& spawn = map_.others[static_cast<std::size_t>(MapData::kFirstEnemySlot + enemy)];
    if (spawn.x == x && spawn.y == kEnemyRow) {
        return false;
    }
    spawn = {x, kEnemyRow};
    return true;
}

// Whole-board edits ------------------------------------------------------------------------------------

bool ConstructionBoard::Clear()
{
    const MapData before = map_;
    std::fill(map_.sky.begin(), map_.sky.end(), 0);
    std::fill(map_.ground.begin(), map_.ground.end(), 0);
    std::fill(map_.underGround.begin(), map_.underGround.end(), 0);
    // The fill wiped the base's cells and ring too, so they are laid again from the slot, which
    // the fill does not touch.
    PlaceBase();
    return !(before == map_);
}

bool ConstructionBoard::Mirror()
{
    const MapData before = map_;
    const int size = map_.boardSize;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Reads come from the copy, since writing in place would overwrite cells the other
            // half still needs.
            const int from = y * size + (size - 1 - x);
            const auto cell = static_cast<std::size_t>(y * size + x);
            map_.sky[cell] = before.sky[static_cast<std::size_t>(from)];
            map_.underGround[cell] = before.underGround[static_cast<std::size_t>(from)];
            const int ground = before.ground[static_cast<std::size_t>(from)];
            map_.ground[cell] = (ground & ~kAllQuarters) | MirroredQuarters(ground & kAllQuarters);
        }
    }
    for (int slot = MapData::kFirstEnemySlot; slot < MapData::kSlotCount; ++slot) {
        // A block is stored by its left cell, so the width of two comes off as well: on 26
        // columns, 0 becomes 24 and 12 stays 12.
        map_.others[static_cast<std::size_t>(slot)].x = size - 2 - before.others[static_cast<std::size_t>(slot)].x;
    }
    return !(before == map_);
}

} // namespace game

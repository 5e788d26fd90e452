/*
 * Names, loads, saves and checks battle map records. Load derives the resource name from index and
 * level, has MapFileManager parse the JSON, and hands the record out only if FindFault returns an
 * empty string. Save writes the record without that check.
 */
#include "game/core/MapData.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "game/core/MapFileManager.h"

namespace game {

using GameDefine::Location;

// The other layers take their length from `sky`, so `sky` must stay declared before them. A fresh
// board does not pass FindFault yet: its star base at (0, 0) lacks the ring of cells.
MapData::MapData(int size)
    : boardSize(size),
      // Counted in size_t: a board of more than 46340 cells a side would overflow int.
      sky(size > 0 ? static_cast<std::size_t>(size) * static_cast<std::size_t>(size) : 0, 0),
      ground(sky.size(), 0),
      underGround(sky.size(), 0),
      others(kSlotCount, Location{0, 0})
{
}

std::string MapData::FileName(int index, int level)
{
    // Two full-width negative ints need 32 bytes with the prefix, dash and terminator, so 48
    // cannot truncate.
    char name[48];
    std::snprintf(name, sizeof name, "CoreMap-%05d-%d", index, level);
    return name;
}

std::optional<MapData> MapData::Load(int index, int level)
{
    const std::string name = FileName(index, level);
    std::optional<MapData> map = MapFileManager::LoadResources<MapData>(name, false);
    if (!map) {
        return std::nullopt;
    }
    if (std::string fault = map->FindFault(); !fault.empty()) {
        engine::Log::Warning(name + " refused: " + fault);
        return std::nullopt;
    }
    return map;
}

bool MapData::Save(int index, int level) const { return MapFileManager::SaveResources(*this, FileName(index, level)); }

std::string MapData::FindFault() const
{
    if (boardSize < kMinBoardSize || boardSize > kMaxBoardSize) {
        return "boardSize " + std::to_string(boardSize) + " is outside " + std::to_string(kMinBoardSize) + ".." +
               std::to_string(kMaxBoardSize);
    }
    const std::size_t cells = static_cast<std::size_t>(boardSize) * static_cast<std::size_t>(boardSize);
    const std::pair<const char*, const std::vector<int>*> layers[] = {
        {"sky", &sky}, {"ground", &ground}, {"underGround", &underGround}};
    for (const auto& [name, layer] : layers) {
        if (layer->size() != cells) {
            return std::string("layer ") + name + " holds " + std::to_string(layer->size()) + " entries, not " +
                   std::to_string(cells);
        }
    }
    // Must precede the loop below, which indexes all six slots unchecked. Extra locations are
    // accepted.
    if (others.size() < static_cast<std::size_t>(kSlotCount)) {
        return others.empty() ? "it has no others"
                              : "others holds " + std::to_string(others.size()) + " locations, not 6";
    }
    // Tanks stand on every slot's 2 x 2 block, so each block must lie on the board.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // On a board of 10 the last valid coordinate is 8, as the block covers 8 and 9.
        if (others[slot].OutOfRange(0, boardSize - 2)) {
            return "the block of slot " + std::to_string(slot) + " at " + others[slot].ToString() + " is off the board";
        }
    }
    // The ring of cells around the base is inspected when the battlefield is built.
    if (others[kStarBaseSlot].OutOfRange(1, boardSize - 3)) {
        // On a board of 10 the base may start at 1 to 7: at 7 it covers 7 and 8, leaving 9 for the
        // ring.
        return "the star base at " + others[kStarBaseSlot].ToString() + " is closer than one cell to an edge";
    }
    return {};
}

int MapData::CodeAt(const std::vector<int>& layer, int x, int y) const
{
    // Without the x test, x = 10 on a board of 10 would read the first cell of the next row.
    if (x < 0 || y < 0 || x >= boardSize || y >= boardSize) {
        return 0;
    }
    const std::size_t position = static_cast<std::size_t>(y) * static_cast<std::size_t>(boardSize) + static_cast<std::size_t>(x);
    return position < layer.size() ? layer[position] : 0;
}

} // namespace game

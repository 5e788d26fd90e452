#pragma once
// A stored battle map: board size, three layers of cell codes and six special locations.
#include <optional>
#include <string>
#include <vector>

#include "game/core/Location.h"

namespace game {

struct MapData {
    // Slots of `others`
    static constexpr int kMainTankSlot = 0;
    static constexpr int kSecondTankSlot = 1;
    static constexpr int kFirstEnemySlot = 2; ///< slots 2, 3 and 4
    static constexpr int kStarBaseSlot = 5;
    static constexpr int kSlotCount = 6;
    // Board sizes a battle can be laid out for
    static constexpr int kMinBoardSize = 4;
    static constexpr int kMaxBoardSize = 64;

    int boardSize = 0;
    /// Layers hold boardSize x boardSize codes, row by row from the bottom, each row left to right:
    /// cell (x, y) is at y * boardSize + x.
    std::vector<int> sky;
    std::vector<int> ground;      ///< plain ground codes; presence bits are added by the battlefield
    std::vector<int> underGround; ///< floor codes
    /// Lower-left cells of the 2 x 2 blocks: main tank, second tank, three enemy spawns, star base.
    /// Empty when the text had none.
    std::vector<GameDefine::Location> others;

    // Construction
    MapData() = default;
    /// A board of `size` with every layer zero and every location (0, 0).
    explicit MapData(int size);

    // Names and storage
    /// "CoreMap-00023-4" for campaign index 23, level 4.
    static std::string FileName(int index, int level);
    /// The shipped map, or nothing when there is none (silently) or it is not a playable map (with a log
    /// line naming the map and the reason).
    static std::optional<MapData> Load(int index, int level);
    /// Writes this map into the development tree under its name.
    bool Save(int index, int level) const;

    // Checks
    /// Why this record cannot be a battle map, or "" when it can: layers of the wrong size, too few
    /// locations, a board size outside 4..64, a block off the board, a star base without a ring of cells
    /// around it.
    std::string FindFault() const;
    /// The code of cell (x, y) of `layer`; 0 off the board or when the layer is short.
    int CodeAt(const std::vector<int>& layer, int x, int y) const;

    bool operator==(const MapData&) const = default;
};

} // namespace game

#pragma once
// A player's board under construction: a stored map of 26 x 26 cells and the edits a player makes to it.
// The game keeps the campaign's places for the two player spawns, and the star base with its ring of
// bricks: the base may slide along the bottom row and the enemy spawns along the top row, nothing else.
// Brushes are placed by quarter cells: quarter (qx, qy) is quarter (qx % 2, qy % 2) of cell (qx / 2, qy / 2).
#include "game/core/MapData.h"
#include "game/editor/TerrainPalette.h"

namespace game {

class ConstructionBoard {
public:
    static constexpr int kSize = 26;
    static constexpr int kQuarters = kSize * 2;
    static constexpr int kBaseRow = 1;
    static constexpr int kEnemyRow = kSize - 2;

    /// A fresh board: bare floor, the base with its ring and the spawns where the campaign has them.
    ConstructionBoard();
    /// A board over `map` as it stands (a kept slot, a share code).
    explicit ConstructionBoard(MapData map);

    const MapData& map() const { return map_; }

    // Edits; each returns whether the board changed
    /// Paints `terrain` with `brush` at quarter (qx, qy). The base's own cells are never painted.
    bool Paint(Terrain terrain, BrushSize brush, int qx, int qy);
    /// Moves the base (and its ring) to column `x` of its row; refused where the ring would leave the
    /// board or cover a player's spawn.
    bool MoveBase(int x);
    /// Moves enemy spawn `enemy` (0..2) to column `x` of the top row; refused off the board or onto
    /// another enemy spawn.
    bool MoveEnemySpawn(int enemy, int x);
    /// Bare floor everywhere; the base, its ring and the spawns stay where they are.
    bool Clear();
    /// The board mirrored left to right, base and enemy spawns too (the player spawns are symmetric).
    bool Mirror();

    // Queries
    static bool CanHoldBase(int x);
    /// Whether cell (x, y) is one of the base's four cells.
    bool IsBaseCell(int x, int y) const;
    /// The quarters a brush at quarter (qx, qy) covers, as the presence bits of its cell (qx / 2, qy / 2):
    /// one quarter, the half row of the cell it lies in, or the whole cell.
    static int BrushQuarters(BrushSize brush, int qx, int qy);

private:
    void PlaceBase();
    void RemoveBase();
    bool PaintCell(const TerrainPalette::Kind& kind, int x, int y, int quarters);
    int& At(std::vector<int>& layer, int x, int y);

    MapData map_;
};

} // namespace game

#pragma once
// The construction screen's model: the board, the terrain and brush in hand, and the history. A stroke
// (press, drag, release) is one step of the history however many cells it paints; every other edit is
// one step of its own. Edits that change nothing leave the history alone.
#include <optional>

#include "game/core/MapData.h"
#include "game/editor/ConstructionBoard.h"
#include "game/editor/EditHistory.h"
#include "game/editor/TerrainPalette.h"

namespace game {

class MapEditor {
public:
    MapEditor() = default;
    explicit MapEditor(MapData map) : board_(std::move(map)) {}

    const MapData& map() const { return board_.map(); }
    const ConstructionBoard& board() const { return board_; }
    const EditHistory& history() const { return history_; }

    // In hand
    Terrain terrain = Terrain::Brick;
    BrushSize brush = BrushSize::Whole;

    // Strokes
    void BeginStroke();
    /// Paints the terrain in hand (or the eraser) at quarter (qx, qy); outside a stroke, a stroke of its own.
    bool PaintAt(int qx, int qy, bool erase = false);
    void EndStroke();
    bool inStroke() const { return strokeStart_.has_value(); }

    // One-step edits (inside a stroke, moves of a block are part of it)
    bool MoveBase(int x);
    bool MoveEnemySpawn(int enemy, int x);
    bool Clear();
    bool Mirror();
    /// The board becomes `map` (a kept slot, an imported code); undoable like any edit.
    bool Replace(MapData map);

    // History
    bool Undo();
    bool Redo();

private:
    template <class Edit>
    bool Step(Edit edit);

    ConstructionBoard board_;
    EditHistory history_;
    std::optional<MapData> strokeStart_;
};

} // namespace game

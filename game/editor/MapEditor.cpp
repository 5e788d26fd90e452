/*
 * Wraps each board edit so that the history receives the board from before it, and only when
 * something changed. Single edits go through Step; between BeginStroke and EndStroke, paints and
 * block moves act on the board directly and are recorded once at the end. Step, Undo and Redo
 * close an open stroke first, so its changes become a step of their own.
 */
#include "game/editor/MapEditor.h"

#include <utility>

namespace game {

template <class Edit>
bool MapEditor::Step(Edit edit)
{
    EndStroke();
    MapData before = board_.map();
    if (!edit()) {
        return false;
    }
    history_.Record(std::move(before));
    return true;
}

void MapEditor::BeginStroke()
{
    EndStroke();
    strokeStart_ = board_.map();
}

bool MapEditor::PaintAt(int qx, int qy, bool erase)
{
    const Terrain with = erase ? Terrain::Empty : terrain;
    if (!inStroke()) {
        return Step([&] { return board_.Paint(with, brush, qx, qy); });
    }
    return board_.Paint(with, brush, qx, qy);
}

void MapEditor::EndStroke()
{
    if (!strokeStart_) {
        return;
    }
    MapData before = std::move(*strokeStart_);
    strokeStart_.reset();
    // Compares whole boards, so a stroke that paints a cell and then restores it adds no step.
    if (!(before == board_.map())) {
        history_.Record(std::move(before));
    }
}

// A block dragged along its row is one stroke, however many columns it passes.
bool MapEditor::MoveBase(int x)
{
    return inStroke() ? board_.MoveBase(x) : Step([&] { return board_.MoveBase(x); });
}

bool MapEditor::MoveEnemySpawn(int enemy, int x)
{
    return inStroke() ? board_.MoveEnemySpawn(enemy, x) : Step([&] { return board_.MoveEnemySpawn(enemy, x); });
}

bool MapEditor::Clear()
{
    return Step([&] { return board_.Clear(); });
}

bool MapEditor::Mirror()
{
    return Step([&] { return board_.Mirror(); });
}

bool MapEditor::Replace(MapData map)
{
    return Step([&] {
        if (map == board_.map()) {
            return false;
        }
        board_ = ConstructionBoard(std::move(map));
        return true;
    });
}

bool MapEditor::Undo()
{
    EndStroke();
    // A copy, because map() is read-only and the history swaps its argument for the earlier board.
    MapData current = board_.map();
    if (!history_.Undo(current)) {
        return false;
    }
    board_ = ConstructionBoard(std::move(current));
    return true;
}

bool MapEditor::Redo()
{
    EndStroke();
    MapData current = board_.map();
    if (!history_.Redo(current)) {
        return false;
    }
    board_ = ConstructionBoard(std::move(current));
    return true;
}

} // namespace game

#pragma once
// The undo and redo of the construction screen: whole boards before each edit. A board is three layers of
// 676 codes, so even the deepest history holds a few megabytes at most, and an undo can never restore
// anything but a board the player has seen.
#include <cstddef>
#include <deque>

#include "game/core/MapData.h"

namespace game {

class EditHistory {
public:
    static constexpr std::size_t kDepth = 200;

    /// `before` was the board until an edit changed it: it becomes the next undo, and the redos go.
    void Record(MapData before);
    /// Steps back from `current`: it becomes the next redo. False when there is nothing to undo.
    bool Undo(MapData& current);
    /// Steps forward again from `current`. False when there is nothing to redo.
    bool Redo(MapData& current);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoCount() const { return undo_.size(); }

private:
    std::deque<MapData> undo_;
    std::deque<MapData> redo_;
};

} // namespace game

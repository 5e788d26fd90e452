/*
 * Moves whole boards between two stacks, with the newest step at the back of each.
 */
#include "game/editor/EditHistory.h"

#include <utility>

namespace game {

void EditHistory::Record(MapData before)
{
    undo_.push_back(std::move(before));
    if (undo_.size() > kDepth) {
        undo_.pop_front(); // the oldest step goes first
    }
    redo_.clear();
}

bool EditHistory::Undo(MapData& current)
{
    if (undo_.empty()) {
        return false;
    }
    redo_.push_back(std::move(current));
    current = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool EditHistory::Redo(MapData& current)
{
    if (redo_.empty()) {
        return false;
    }
    // No depth check is needed here: Undo and Redo only move boards across, so both stacks
    // together never exceed kDepth.
    undo_.push_back(std::move(current));
    current = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

} // namespace game

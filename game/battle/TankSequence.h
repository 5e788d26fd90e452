#pragma once
// The enemy wave of one battle, decided before it starts: how many enemies of each of the six types,
// the order they enter in, and what the first, second, third ... destroyed enemy leaves behind.
#include <array>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class TankSequence : public engine::Component {
public:
    static constexpr int kTypeCount = 6;
    static constexpr int kMaxOfOneType = 10;
    static constexpr int kFirstAreaTankCount = 20;

    // Generation
    /// Builds the wave for the current progress position and difficulty on a board of `boardSize` cells.
    void CreateSeqeunce(int boardSize);
    /// The same for an explicit position and difficulty (0 normal, 1 hard, 2 very hard, 3 crazy, 4 easy).
    void CreateSeqeunce(int boardSize, int land, int area, int level, int difficulty);

    /// Enemies of type index + 1; 0 for an index outside 0 to 5.
    int GetNumberOfTank(int index) const;

    // Rules of the wave, exposed for the battle and its tests
    /// Enemies of an area other than the first: 17 to 45.
    static int PlannedTankCount(int boardSize, int level, int difficulty);
    /// Chance in 0 to 100 that a destroyed enemy drops something, for an area other than the first.
    static int ItemDropPercentage(int land, int level);

    // The wave: enemy types in order of entry, and the item code left by the (k+1)-th destroyed enemy
    std::vector<int> tanks;
    std::vector<int> items;
    int numberOfTank = 0;

private:
    void ComposeUnits(int level);
    void AddUnits(int level, int count);
    void RemoveUnits(int level, int count);
    void CreateEntryOrder();
    void CreateItems(int itemDropPercentage);

    std::array<int, kTypeCount> tankUnit{};
};

} // namespace game

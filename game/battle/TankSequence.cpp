#include "game/battle/TankSequence.h"

#include <algorithm>
#include <numeric>

#include "game/battle/RandomSource.h"
#include "game/core/BattleRandom.h"
#include "game/core/MapCore.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

constexpr int kLevelTableSize = 8;

// Type-index bounds (lower inclusive, upper exclusive) for topping up and trimming the random start,
// per level; the last entry serves every level past the table. Early levels add weak tanks and trim
// strong ones, late levels the reverse.
struct TypeBounds {
    int hi;
    int lo;
};
constexpr std::array<TypeBounds, kLevelTableSize + 1> kAddBounds{
    {{4, 0}, {4, 0}, {5, 0}, {5, 0}, {6, 0}, {6, 0}, {6, 2}, {6, 2}, {6, 4}}};
constexpr std::array<TypeBounds, kLevelTableSize + 1> kRemoveBounds{
    {{6, 2}, {6, 2}, {6, 1}, {6, 1}, {6, 0}, {6, 0}, {5, 0}, {5, 0}, {4, 0}}};

// The first area is a fixed lesson: the same wave and the same drops for everyone.
constexpr std::array<int, TankSequence::kTypeCount> kFirstAreaUnits{9, 3, 3, 3, 1, 1};
constexpr std::array<int, TankSequence::kFirstAreaTankCount> kFirstAreaItems{2, 7, 1, 6, 8, 2, 1, 1, 3, 5,
                                                                             2, 8, 1, 1, 4, 7, 3, 1, 1, 0};

constexpr int kMinBoard = 26;
constexpr int kMaxBoard = 32;
constexpr int kLastLevel = 9;
constexpr int kLastLand = 99;

TypeBounds BoundsAt(const std::array<TypeBounds, kLevelTableSize + 1>& table, int level)
{
    return table[static_cast<size_t>(std::clamp(level, 0, kLevelTableSize))];
}

} // namespace

void TankSequence::CreateSeqeunce(int boardSize)
{
    const GameStatus& status = GameStatus::share();
    CreateSeqeunce(boardSize, status.currentLand, status.currentArea, status.currentLevel,
                   GameControl::share().difficulty());
}

void TankSequence::CreateSeqeunce(int boardSize, int land, int area, int level, int difficulty)
{
    const bool firstArea = land == 0 && area == 0;
    int dropPercentage = 100;
    if (firstArea) {
        std::copy(kFirstAreaUnits.begin(), kFirstAreaUnits.end(), tankUnit.begin());
        numberOfTank = kFirstAreaTankCount;
    } else {
        numberOfTank = PlannedTankCount(boardSize, level, difficulty);
        dropPercentage = ItemDropPercentage(land, level);
        ComposeUnits(level);
    }
    CreateEntryOrder();
    if (firstArea) {
        items.assign(kFirstAreaItems.begin(), kFirstAreaItems.end());
    } else {
        CreateItems(dropPercentage);
    }
}

int TankSequence::GetNumberOfTank(int index) const
{
    if (index < 0 || index >= kTypeCount) {
        return 0;
    }
    return tankUnit[static_cast<size_t>(index)];
}

int TankSequence::PlannedTankCount(int boardSize, int level, int difficulty)
{
    // A damaged store may hold any level or difficulty: read into their ranges, the wave stays 17 to 45.
    const int board = std::clamp(boardSize, kMinBoard, kMaxBoard);
    const int d = GameControl::KnownDifficulty(difficulty);
    const int l = std::clamp(level, 0, kLastLevel);
    const int difficultyExtra = d == DIFFICULTY_EASY ? -3 : 3 * d;
    const int levelExtra = l == kLastLevel ? 30 : l + 20;
    return board + difficultyExtra + levelExtra - kMinBoard;
}

int TankSequence::ItemDropPercentage(int land, int level)
{
    const int l = std::clamp(level, 0, kLastLevel);
    const int levelChance = l == kLastLevel ? 60 : 90 - 3 * l;
    // Past land 50 every chance is the floor of 40; the bounds only keep a damaged land from overflowing.
    return std::max(levelChance - std::clamp(land, 0, kLastLand), 40);
}

void TankSequence::ComposeUnits(int level)
{
    for (int& unit : tankUnit) {
        unit = 2 + BattleRandom::Range(0, 4);
    }
    const int remaining = numberOfTank - std::accumulate(tankUnit.begin(), tankUnit.end(), 0);
    if (remaining > 0) {
        AddUnits(level, remaining);
    } else if (remaining < 0) {
        RemoveUnits(level, -remaining);
    }
}

void TankSequence::AddUnits(int level, int count)
{
    // Six types of at most ten hold any planned wave, so a type with room always exists; the guard
    // only keeps a corrupt count (from a level or difficulty out of range) from looping forever.
    const TypeBounds bounds = BoundsAt(kAddBounds, level);
    for (; count > 0; --count) {
        if (std::accumulate(tankUnit.begin(), tankUnit.end(), 0) >= kTypeCount * kMaxOfOneType) {
            break;
        }
        int k = bounds.lo + BattleRandom::Range(0, bounds.hi - bounds.lo);
        while (tankUnit[static_cast<size_t>(k)] >= kMaxOfOneType) {
            k = BattleRandom::Range(0, kTypeCount);
        }
        ++tankUnit[static_cast<size_t>(k)];
    }
}

void TankSequence::RemoveUnits(int level, int count)
{
    const TypeBounds bounds = BoundsAt(kRemoveBounds, level);
    for (; count > 0; --count) {
        if (std::accumulate(tankUnit.begin(), tankUnit.end(), 0) <= 0) {
            break;
        }
        int k = bounds.lo + BattleRandom::Range(0, bounds.hi - bounds.lo);
        while (tankUnit[static_cast<size_t>(k)] <= 0) {
            k = BattleRandom::Range(0, kTypeCount);
        }
        --tankUnit[static_cast<size_t>(k)];
    }
}

void TankSequence::CreateEntryOrder()
{
    tanks.clear();
    for (int type = 1; type <= kTypeCount; ++type) {
        tanks.insert(tanks.end(), static_cast<size_t>(tankUnit[static_cast<size_t>(type - 1)]), type);
    }
    std::shuffle(tanks.begin(), tanks.end(), RandomSource{});
    // The wave is what the units say, even when a corrupt count could not be met exactly.
    numberOfTank = static_cast<int>(tanks.size());
}

void TankSequence::CreateItems(int itemDropPercentage)
{
    items.assign(tanks.size(), MapCore::ITEM_NONE);
    // Every enemy but the last leaves at least a coin; one in about five drops a power-up instead.
    for (size_t k = 0; k + 1 < items.size(); ++k) {
        items[k] = MapCore::ITEM_COIN;
        if (BattleRandom::Range(0, 101) < itemDropPercentage && BattleRandom::Range(0, 101) >= 81) {
            items[k] = BattleRandom::Range(MapCore::ITEM_LEVELUP, MapCore::ITEM_TIMESTOP + 1);
        }
    }
}

} // namespace game

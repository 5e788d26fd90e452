// The enemy wave: its sizes, its mix of types, the order of entry and the drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>

#include "engine/core/Random.h"
#include "game/battle/TankSequence.h"
#include "game/core/BattleRandom.h"
#include "game/core/MapCore.h"

namespace {

using game::TankSequence;

// Checks the planned wave on its own, with no battle running: seed the shared BattleRandom, build
// a TankSequence, then read its tanks, its items and the count for each type. Where the outcome
// can vary, the seed is set right before the build, because builds share one generator. Sizes and
// drop chances are also read from the static functions that plan them. Units gathers the six
// counts in one array, with type 1 at index 0, so that waves can be compared and added up.
std::array<int, 6> Units(const TankSequence& sequence)
{
    std::array<int, 6> units{};
    for (int t = 0; t < 6; ++t) {
        units[static_cast<size_t>(t)] = sequence.GetNumberOfTank(t);
    }
    return units;
}

TEST(TankSequence, FirstAreaIsTheSameLessonOnEveryBoardAndDifficulty)
{
    const std::vector<int> expectedItems{2, 7, 1, 6, 8, 2, 1, 1, 3, 5, 2, 8, 1, 1, 4, 7, 3, 1, 1, 0};
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        for (int board : {16, 26, 40}) {
            // Each pairing gets its own seed, 440 for difficulty 4 on board 40, yet the counts and
            // the drops must come out the same: in this area they do not depend on chance.
            game::BattleRandom::Seed(static_cast<uint64_t>(difficulty * 100 + board));
            TankSequence sequence;
            sequence.CreateSeqeunce(board, 0, 0, 3, difficulty);
            EXPECT_EQ(sequence.numberOfTank, 20);
            EXPECT_EQ(Units(sequence), (std::array<int, 6>{9, 3, 3, 3, 1, 1}));
            EXPECT_EQ(sequence.items, expectedItems);
            ASSERT_EQ(sequence.tanks.size(), 20u);
            EXPECT_EQ(std::count(sequence.tanks.begin(), sequence.tanks.end(), 1), 9);
        }
    }
}

TEST(TankSequence, WaveSizeGrowsWithBoardDifficultyAndLevel)
{
    struct Case {
        int board, level, difficulty, expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {20, 0, 0, 20},  // a small board counts as 26
             {26, 0, 0, 20},
             {40, 0, 0, 26},  // a large board counts as 32
             {32, 9, 3, 45},  // the largest wave: crazy, last level
             {40, 9, 3, 45},
             {26, 0, 4, 17},  // the smallest: easy
             {28, 5, 1, 30},
             {30, 9, 2, 40},
         }) {
        EXPECT_EQ(TankSequence::PlannedTankCount(c.board, c.level, c.difficulty), c.expected)
            << "board " << c.board << " level " << c.level << " difficulty " << c.difficulty;
        game::BattleRandom::Seed(7);
        TankSequence sequence;
        sequence.CreateSeqeunce(c.board, 1, 2, c.level, c.difficulty);
        EXPECT_EQ(sequence.numberOfTank, c.expected);
        const std::array<int, 6> units = Units(sequence);
        // The counts by type, the tanks and the items describe one wave and must agree in size, so
        // that each tank has an item entry even if it drops nothing.
        EXPECT_EQ(std::accumulate(units.begin(), units.end(), 0), c.expected);
        EXPECT_EQ(sequence.tanks.size(), static_cast<size_t>(c.expected));
        EXPECT_EQ(sequence.items.size(), static_cast<size_t>(c.expected));
    }
}

TEST(TankSequence, ADamagedLevelOrDifficultyIsReadIntoItsRangeAndTheWaveStays17To45)
{
    // Levels outside 0 to 9 count as the nearest end; a difficulty outside 0 to 4 (5 included) as normal.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int board, level, difficulty, expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {26, -30, 0, 20},
             {26, kMin, 4, 17},
             {26, 12, 0, 30},
             {26, kMax, 0, 30},
             {32, 9, 5, 36},
             {32, 9, -1, 36},
             {32, 9, kMax, 36},
             {32, 9, kMin, 36},
         }) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " difficulty " << c.difficulty);
        EXPECT_EQ(TankSequence::PlannedTankCount(c.board, c.level, c.difficulty), c.expected);
        game::BattleRandom::Seed(11);
        TankSequence sequence;
        sequence.CreateSeqeunce(c.board, 1, 2, c.level, c.difficulty);
        EXPECT_EQ(sequence.tanks.size(), static_cast<size_t>(c.expected));
        EXPECT_EQ(sequence.items.size(), static_cast<size_t>(c.expected));
    }
    // Arithmetic on such extremes could overflow an int, so land and level have to be brought into
    // range before they are used; the result stays between 40 and 90.
    for (const auto& [land, level] : {std::pair{kMin, kMax}, std::pair{kMax, kMin}, std::pair{-5, -30}}) {
        const int chance = TankSequence::ItemDropPercentage(land, level);
        EXPECT_GE(chance, 40) << land << " " << level;
        EXPECT_LE(chance, 90) << land << " " << level;
    }
}

TEST(TankSequence, DropChanceFallsAsTheCampaignAdvances)
{
    struct Case {
        int land, level, expected;
    };
    // The rows fit a chance that starts at 90 and loses 1 for each land and 3 for each level up to
    // 8: land 5, level 8 gives 90 - 5 - 24 = 61. Level 9 costs 30, so land 3 ends at 57. Land 60
    // at level 9 would reach 0, but 40 is the floor.
    for (const Case& c : std::initializer_list<Case>{
             {13, 0, 77}, {3, 9, 57}, {0, 0, 90}, {0, 8, 66}, {40, 0, 50}, {60, 9, 40}, {5, 8, 61}}) {
        EXPECT_EQ(TankSequence::ItemDropPercentage(c.land, c.level), c.expected) << "land " << c.land << " level " << c.level;
    }
}

TEST(TankSequence, EarlyLevelsSendWeakTanksAndLateLevelsStrongOnes)
{
    // Level 0 tops up among types 1 to 4 and trims among 3 to 6; past level 7 it is the reverse. A type
    // picked when full (or empty) hands the change to any type, so only the averages lean; no type ever
    // holds more than 10 or fewer than 0.
    struct Case {
        int board, level, difficulty;
        bool weakLead;
    };
    for (const Case& c : std::initializer_list<Case>{{32, 0, 3, true}, {26, 0, 4, true}, {32, 9, 3, false}, {26, 8, 4, false}}) {
        double weak = 0;
        double strong = 0;
        // One wave may lean either way, so the totals of 300 seeds are compared, while the limits
        // of 0 and 10 must hold in each wave.
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            game::BattleRandom::Seed(seed);
            TankSequence sequence;
            sequence.CreateSeqeunce(c.board, 2, 4, c.level, c.difficulty);
            const std::array<int, 6> units = Units(sequence);
            for (int t = 0; t < 6; ++t) {
                ASSERT_GE(units[static_cast<size_t>(t)], 0);
                ASSERT_LE(units[static_cast<size_t>(t)], 10);
            }
            // Types 3 and 4 are left out because both ranges contain them; only the outer pairs
            // tell a weak wave from a strong one.
            weak += units[0] + units[1];
            strong += units[4] + units[5];
        }
        if (c.weakLead) {
            EXPECT_GT(weak, strong * 1.3) << "level " << c.level << " difficulty " << c.difficulty;
        } else {
            EXPECT_GT(strong, weak * 1.3) << "level " << c.level << " difficulty " << c.difficulty;
        }
    }
}

TEST(TankSequence, EntryOrderHoldsEveryTankOnceInASeededRandomOrder)
{
    int shuffled = 0;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        game::BattleRandom::Seed(seed);
        TankSequence first;
        first.CreateSeqeunce(32, 1, 1, 9, 3);
        // The first build has used up numbers from the generator, so the same seed must be set
        // again to get the same wave.
        game::BattleRandom::Seed(seed);
        TankSequence again;
        again.CreateSeqeunce(32, 1, 1, 9, 3);
        EXPECT_EQ(first.tanks, again.tanks);
        EXPECT_EQ(first.items, again.items);

        for (int t = 1; t <= 6; ++t) {
            EXPECT_EQ(std::count(first.tanks.begin(), first.tanks.end(), t), first.GetNumberOfTank(t - 1));
        }
        // This wave has 45 tanks, so a shuffle that leaves them sorted by type is practically
        // impossible, and all 50 seeds must give a mixed order.
        shuffled += std::is_sorted(first.tanks.begin(), first.tanks.end()) ? 0 : 1;
    }
    EXPECT_EQ(shuffled, 50);
}

TEST(TankSequence, EveryEnemyButTheLastLeavesACoinOrAPowerUp)
{
    // Drop chance 90 (land 0, level 0): a power-up comes with (90 / 101) * (20 / 101) = 17.6 %.
    std::array<int, 9> counts{};
    int drops = 0;
    for (uint64_t seed = 1; seed <= 1500; ++seed) {
        game::BattleRandom::Seed(seed);
        TankSequence sequence;
        sequence.CreateSeqeunce(26, 0, 1, 0, 0);
        ASSERT_EQ(sequence.items.back(), game::MapCore::ITEM_NONE);
        for (size_t k = 0; k + 1 < sequence.items.size(); ++k) {
            const int item = sequence.items[k];
            ASSERT_GE(item, game::MapCore::ITEM_COIN);
            ASSERT_LE(item, game::MapCore::ITEM_TIMESTOP);
            ++counts[static_cast<size_t>(item)];
            ++drops;
        }
    }
    const double powerUps = drops - counts[game::MapCore::ITEM_COIN];
    // 1500 waves of 19 drops make 28500, of which about 5000 are power-ups: enough for a margin of
    // 0.01 here and 0.02 for each kind. The seeds are fixed, so the outcome repeats.
    EXPECT_NEAR(powerUps / drops, (90.0 / 101) * (20.0 / 101), 0.01);
    for (int item = game::MapCore::ITEM_LEVELUP; item <= game::MapCore::ITEM_TIMESTOP; ++item) {
        EXPECT_NEAR(counts[static_cast<size_t>(item)] / powerUps, 1.0 / 7, 0.02) << "item " << item;
    }
}

TEST(TankSequence, TypesOutsideTheSixCountNone)
{
    TankSequence sequence;
    // The wave is filled first, so that the zeros below cannot come merely from an empty sequence;
    // -1 and 6 lie just outside the indexes 0 to 5.
    sequence.CreateSeqeunce(26, 0, 0, 0, 0);
    EXPECT_EQ(sequence.GetNumberOfTank(-1), 0);
    EXPECT_EQ(sequence.GetNumberOfTank(6), 0);
}

} // namespace

// The battlefield grids: every cell off the board reads as the empty value, and nothing written there
// reaches the board.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "game/battlefield/Grid2D.h"

namespace game {
namespace {

const std::vector<std::pair<int, int>> kOffBoard = {
    {-1, 0}, {0, -1}, {4, 0}, {0, 4}, {4, 4}, {-1, -1}, {INT_MIN, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN},
};

TEST(Grid2DTest, OffTheBoardEveryCellIsEmpty)
{
    int marker = 7;
    Grid2D<int*> elements;
    Grid2D<float> speeds;
    elements.Reset(4, &marker);
    speeds.Reset(4, 0.5f);
    const Grid2D<int*>& readOnly = elements;
    for (const auto& [x, y] : kOffBoard) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_FALSE(elements.InRange(x, y));
        EXPECT_EQ(readOnly(x, y), nullptr);
        EXPECT_EQ(elements(x, y), nullptr);
        EXPECT_EQ(speeds(x, y), 0.0f);
        EXPECT_EQ(elements.Get(x, y, &marker), &marker);
        // A write off the board lands nowhere: the next read is empty again and the board is untouched.
        elements(x, y) = &marker;
        speeds(x, y) = 3.0f;
        EXPECT_EQ(readOnly(x, y), nullptr);
        EXPECT_EQ(speeds(x, y), 0.0f);
    }
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            ASSERT_EQ(readOnly(x, y), &marker);
            ASSERT_EQ(speeds(x, y), 0.5f);
        }
    }
    elements(3, 2) = nullptr;
    EXPECT_EQ(readOnly(3, 2), nullptr);
    EXPECT_EQ(readOnly(2, 3), &marker) << "x runs across, y along";
}

TEST(Grid2DTest, AGridWithoutCellsReadsEmptyEverywhere)
{
    const Grid2D<float> fresh;
    EXPECT_EQ(fresh(0, 0), 0.0f);
    Grid2D<float> preview;
    preview.Reset(-3, 1.0f);
    EXPECT_TRUE(preview.empty());
    EXPECT_EQ(preview(0, 0), 0.0f);
    preview.Reset(2, 1.0f);
    preview.Clear();
    EXPECT_EQ(preview(1, 1), 0.0f);
}

} // namespace
} // namespace game

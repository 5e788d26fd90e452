/*
 * Tests the verdict on whether a built board can be played. PlayCheck takes a map, collects faults
 * with a kind and a marker slot, tints the cells concerned and words the first fault as a line in
 * one of three languages. The tests mostly start from a board that passes, break it in one respect
 * and look at the first fault.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/editor/ConstructionBoard.h"
#include "game/editor/PlayCheck.h"

namespace game {
namespace {

using Kind = CampaignFault::Kind;

/// A board that passes: a wall of bricks across the base's columns stops the open lane.
ConstructionBoard Playable()
{
    ConstructionBoard board;
    // Quarters 24 to 27 in row 20 are cells (12, 10) and (13, 10), right above the base. Without
    // them even a fresh board fails with an open lane.
    for (int qx = 24; qx < 28; ++qx) {
        board.Paint(Terrain::Brick, BrushSize::Whole, qx, 20);
    }
    return board;
}

// The tints form one flat list, row after row from the bottom: cell (24, 24) is entry 24 * 26 + 24
// = 648.
bool Tinted(const PlayCheck& check, int x, int y) { return check.tinted()[static_cast<std::size_t>(y * 26 + x)]; }

TEST(PlayCheck, SmallFaultsOfBuiltBoardsAreFoundAndPointedAt)
{
    struct Case {
        const char* what;
        std::function<void(ConstructionBoard&)> build;
        Kind first;
        int slot;
        int tintX, tintY; ///< a cell the board must tint
        int clearX, clearY; ///< a cell it must not
    };
    // A fault's slot is the marker's index in the map's others: 0 the main tank, 2 and 4 enemy
    // spawns, 5 the base.
    const std::vector<Case> cases{
        {"a brick on the main tank's spawn", [](ConstructionBoard& b) { b.Paint(Terrain::Brick, BrushSize::Quarter, 17, 1); },
         Kind::SpawnBlocked, 0, 8, 0, 20, 20},
        {"an enemy spawn on lava", [](ConstructionBoard& b) { b.Paint(Terrain::Lava, BrushSize::Whole, 49, 49); },
         Kind::SpawnFloor, 4, 24, 24, 0, 0},
        {"the top-left spawn walled in by sea",
         [](ConstructionBoard& b) {
             for (int q = 0; q < 10; ++q) {
                 b.Paint(Terrain::Sea, BrushSize::Whole, q, 42); // row 21, columns 0 .. 4
                 // q / 2 * 2 rounds down to an even number, giving quarter rows 42, 44 up to 50.
                 // The sea then closes off columns 0 to 4 above row 21, the pocket that holds the
                 // tinted cell (2, 23).
                 b.Paint(Terrain::Sea, BrushSize::Whole, 10, 42 + q / 2 * 2); // column 5, rows 21 .. 25
             }
         },
         Kind::NoWayToBase, 2, 2, 23, 12, 12},
        {"no open lane with nothing above the base", [](ConstructionBoard& b) { b.Clear(); }, Kind::OpenLane, 5, 12, 10, 4, 10},
    };
    for (const Case& c : cases) {
        // A case whose name starts with 'n' gets a board without the wall, which would hide the
        // open lane. Names of new cases must respect this.
        ConstructionBoard board = c.what[0] == 'n' ? ConstructionBoard() : Playable();
        c.build(board);
        const PlayCheck check(board.map());
        ASSERT_FALSE(check.passed()) << c.what;
        EXPECT_EQ(check.faults().front().kind, c.first) << c.what << ": " << check.faults().front().ToString();
        EXPECT_EQ(check.faults().front().slot, c.slot) << c.what;
        EXPECT_TRUE(Tinted(check, c.tintX, c.tintY)) << c.what;
        EXPECT_FALSE(Tinted(check, c.clearX, c.clearY)) << c.what;
        for (int language = 0; language < 3; ++language) {
            EXPECT_FALSE(check.Line(language).empty()) << c.what;
        }
    }
}

TEST(PlayCheck, APlayableBoardPassesWithNothingTinted)
{
    const PlayCheck check(Playable().map());
    EXPECT_TRUE(check.passed());
    EXPECT_EQ(check.Line(0), "");
    for (bool tint : check.tinted()) {
        ASSERT_FALSE(tint);
    }
}

TEST(PlayCheck, TheLineNamesTheFirstFaultAndCountsTheRest)
{
    ConstructionBoard board = Playable();
    // Quarters 16 and 32 are cells 8 and 16, both players' spawns, hence two faults: one named,
    // one counted.
    board.Paint(Terrain::Metal, BrushSize::Whole, 16, 0);
    board.Paint(Terrain::Metal, BrushSize::Whole, 32, 0);
    const PlayCheck check(board.map());
    EXPECT_EQ(check.Line(0), "Player 1's start is walled in: clear its 2 x 2 cells (+1 more)");
    EXPECT_EQ(check.Line(2), "玩家一的起点被墙挡住：请清空它的 2 x 2 格（另有 1 项）");
}

TEST(PlayCheck, ARecordNoBattleTakesIsRefusedWithoutReadingItsLayers)
{
    MapData broken = Playable().map();
    // With three entries the layer cannot be indexed as 26 x 26 cells, so the shape has to be
    // checked before any cell is read.
    broken.sky.resize(3);
    const PlayCheck check(broken);
    ASSERT_FALSE(check.passed());
    EXPECT_EQ(check.faults().front().kind, Kind::Unplayable);
    EXPECT_EQ(check.Line(0), "This board cannot be played");
}

} // namespace
} // namespace game

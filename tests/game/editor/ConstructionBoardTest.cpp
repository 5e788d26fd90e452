/*
 * Exercises a map-building board by making edits and reading back the MapData it exposes: a code
 * per cell in the ground, floor and sky layers, plus six marker locations. The edits go through
 * Paint, MoveBase, MoveEnemySpawn, Mirror and Clear, whose bool result tells whether the board
 * changed. Painting takes quarter coordinates, two to a cell on each axis, while the small read
 * helpers take cell coordinates with row 0 at the bottom. Refused edits have to leave the board as
 * it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/MapCore.h"
#include "game/editor/ConstructionBoard.h"

namespace game {
namespace {

// The three readers differ in the layer they look at: blocks are in ground, sea, roads, snow and
// the base's floor in underGround, foliage and fog in sky.
int Ground(const ConstructionBoard& board, int x, int y) { return board.map().CodeAt(board.map().ground, x, y); }
int Floor(const ConstructionBoard& board, int x, int y) { return board.map().CodeAt(board.map().underGround, x, y); }
int Sky(const ConstructionBoard& board, int x, int y) { return board.map().CodeAt(board.map().sky, x, y); }

TEST(ConstructionBoard, AFreshBoardHasTheCampaignsBlocksAndTheBaseInItsRing)
{
    const ConstructionBoard board;
    const MapData& map = board.map();
    EXPECT_EQ(map.FindFault(), "");
    ASSERT_EQ(map.boardSize, 26);
    // Slots 0 and 1 are the players' spawns, 2 to 4 the enemies' and 5 the base. A location is the
    // bottom-left cell of a 2 x 2 area, so {12, 1} covers columns 12 and 13 in rows 1 and 2.
    EXPECT_EQ(map.others, (std::vector<GameDefine::Location>{{8, 0}, {16, 0}, {0, 24}, {12, 24}, {24, 24}, {12, 1}}));
    int ring = 0;
    // The window is 4 x 4 cells around the base: 16 cells less the base's 4 leaves 12 bricks. The
    // floor check also shows that the base's floor does not run under the ring.
    for (int y = 0; y <= 3; ++y) {
        for (int x = 11; x <= 14; ++x) {
            const bool base = x >= 12 && x <= 13 && y >= 1 && y <= 2;
            EXPECT_EQ(Floor(board, x, y), base ? MapCore::ELEMENT_GROUND_EAGLE : 0) << x << "," << y;
            ring += Ground(board, x, y) == MapCore::ELEMENT_BRICK_0;
        }
    }
    EXPECT_EQ(ring, 12);
}

// A brick has code 1, and higher bits name the quarters that stand: 0x100 bottom-left, 0x200
// bottom-right, 0x400 top-left, 0x800 top-right. A full brick carries none of these bits, so two
// halves must fold back to plain 1, and erasing the bottom-right quarter of a full one leaves
// 0x100 + 0x400 + 0x800 + 1 = 0xD01.
TEST(ConstructionBoard, BrushesLayBricksByTheQuarterAndOtherTerrainByTheCell)
{
    struct Stroke {
        Terrain terrain;
        BrushSize brush;
        int qx, qy;
    };
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        int ground, floor, sky; ///< of cell (2, 5) afterwards
    };
    // Cell (2, 5) spans quarters 4 and 5 across, 10 and 11 up. Half takes the cell's row that
    // holds qy, so (5, 10) gives the whole bottom half, not two quarters starting at 5.
    const std::vector<Case> cases{
        {"a bottom-left quarter", {{Terrain::Brick, BrushSize::Quarter, 4, 10}}, 0x101, 0, 0},
        {"a top-right quarter", {{Terrain::Brick, BrushSize::Quarter, 5, 11}}, 0x801, 0, 0},
        {"a top half", {{Terrain::Brick, BrushSize::Half, 4, 11}}, 0xC01, 0, 0},
        {"two halves make a whole brick",
         {{Terrain::Brick, BrushSize::Half, 5, 10}, {Terrain::Brick, BrushSize::Half, 4, 11}}, 1, 0, 0},
        {"a quarter of metal is a whole block", {{Terrain::Metal, BrushSize::Quarter, 4, 10}}, 13, 0, 0},
        {"erasing a quarter of a brick",
         {{Terrain::Brick, BrushSize::Whole, 4, 10}, {Terrain::Empty, BrushSize::Quarter, 5, 10}}, 0xD01, 0, 0},
        {"erasing the last quarter leaves nothing",
         {{Terrain::Brick, BrushSize::Quarter, 4, 10}, {Terrain::Empty, BrushSize::Quarter, 4, 10}}, 0, 0, 0},
        {"erasing a quarter of rock takes the cell",
         {{Terrain::Rock, BrushSize::Whole, 4, 10}, {Terrain::Sand, BrushSize::Whole, 4, 10},
          {Terrain::Empty, BrushSize::Quarter, 4, 10}}, 0, 0, 0},
        {"sea washes a block away", {{Terrain::Gold, BrushSize::Whole, 4, 10}, {Terrain::Sea, BrushSize::Whole, 4, 10}}, 0, 1, 0},
        {"a block dries the sea", {{Terrain::Lava, BrushSize::Whole, 4, 10}, {Terrain::Ice, BrushSize::Whole, 4, 10}}, 11, 0, 0},
        {"a block keeps snow under it", {{Terrain::Snow, BrushSize::Whole, 4, 10}, {Terrain::Brick, BrushSize::Whole, 4, 10}}, 1, 3, 0},
        {"foliage over a road",
         {{Terrain::Road, BrushSize::Whole, 4, 10}, {Terrain::Foliage, BrushSize::Half, 5, 11}}, 0, 7, 1},
        {"fog", {{Terrain::Fog, BrushSize::Whole, 4, 10}}, 0, 0, 4},
    };
    for (const Case& c : cases) {
        ConstructionBoard board;
        for (const Stroke& s : c.strokes) {
            // Paint reports a change, so a stroke that repeats what the cell already holds cannot
            // go into the table.
            EXPECT_TRUE(board.Paint(s.terrain, s.brush, s.qx, s.qy)) << c.what;
        }
        EXPECT_EQ(Ground(board, 2, 5), c.ground) << c.what;
        EXPECT_EQ(Floor(board, 2, 5), c.floor) << c.what;
        EXPECT_EQ(Sky(board, 2, 5), c.sky) << c.what;
        EXPECT_EQ(Ground(board, 3, 5) | Ground(board, 2, 4) | Ground(board, 1, 5), 0) << c.what << ": the brush left its cell";
    }
}

TEST(ConstructionBoard, TheBaseCellsAndTheBoardsEdgeTakeNoPaint)
{
    ConstructionBoard board;
    // A copy, so the final comparison shows that a refused stroke leaves no partial change behind.
    const MapData fresh = board.map();
    EXPECT_FALSE(board.Paint(Terrain::Brick, BrushSize::Whole, 24, 2)); // cell (12, 1)
    EXPECT_FALSE(board.Paint(Terrain::Sea, BrushSize::Quarter, 27, 5)); // cell (13, 2)
    EXPECT_FALSE(board.Paint(Terrain::Brick, BrushSize::Whole, -1, 0));
    // 26 cells make quarter rows 0 to 51, so 52 is the first row past the top.
    EXPECT_FALSE(board.Paint(Terrain::Brick, BrushSize::Whole, 0, 52));
    EXPECT_FALSE(board.Paint(Terrain::Empty, BrushSize::Whole, 0, 0)); // nothing there to erase
    EXPECT_EQ(board.map(), fresh);
}

TEST(ConstructionBoard, TheBaseSlidesAlongItsRowClearOfThePlayersSpawns)
{
    struct Case {
        int x;
        bool moves;
    };
    // The ring spans columns x - 1 to x + 2. It meets the spawn on columns 8 and 9 for x from 6 to
    // 10, and the one on 16 and 17 for x from 14 to 18. To stay on the board x must lie between 1
    // and 23.
    for (const Case c : {Case{1, true}, Case{5, true}, Case{6, false}, Case{10, false}, Case{11, true},
                         Case{13, true}, Case{14, false}, Case{18, false}, Case{19, true}, Case{23, true},
                         Case{0, false}, Case{24, false}}) {
        ConstructionBoard board;
        EXPECT_EQ(board.MoveBase(c.x), c.moves) << c.x;
    }
    ConstructionBoard board;
    ASSERT_TRUE(board.MoveBase(3));
    EXPECT_EQ(board.map().others[MapData::kStarBaseSlot], (GameDefine::Location{3, 1}));
    EXPECT_EQ(Floor(board, 3, 1), MapCore::ELEMENT_GROUND_EAGLE);
    // With the base at column 3 the ring covers columns 2 to 5, so (2, 0) is its corner.
    EXPECT_EQ(Ground(board, 2, 0), MapCore::ELEMENT_BRICK_0);
    EXPECT_EQ(Floor(board, 12, 1), 0) << "the old base's floor is left bare";
    EXPECT_EQ(Ground(board, 11, 0), 0) << "and so is its ring";
    EXPECT_EQ(board.map().FindFault(), "");
}

TEST(ConstructionBoard, EnemySpawnsSlideAlongTheTopRowWithoutMeeting)
{
    ConstructionBoard board;
    // The index counts enemy spawns from 0, so index 0 is slot 2 of others.
    EXPECT_TRUE(board.MoveEnemySpawn(0, 5));
    EXPECT_EQ(board.map().others[2], (GameDefine::Location{5, 24}));
    // A spawn is two cells wide: at 11 it would cover 11 and 12, and the middle one holds 12 and
    // 13.
    EXPECT_FALSE(board.MoveEnemySpawn(0, 11)) << "onto enemy spawn 2";
    EXPECT_FALSE(board.MoveEnemySpawn(2, 25)) << "off the board";
    EXPECT_FALSE(board.MoveEnemySpawn(3, 20)) << "there are three";
    EXPECT_FALSE(board.MoveEnemySpawn(0, 5)) << "already there";
}

TEST(ConstructionBoard, MirrorSwapsLeftAndRightQuartersAndTwiceIsTheSameBoard)
{
    ConstructionBoard board;
    board.Paint(Terrain::Brick, BrushSize::Quarter, 0, 10); // bottom-left quarter of cell (0, 5)
    board.Paint(Terrain::Sea, BrushSize::Whole, 6, 40);
    board.MoveBase(3);
    board.MoveEnemySpawn(0, 4);
    const MapData before = board.map();
    ASSERT_TRUE(board.Mirror());
    // A cell moves from column x to 25 - x and its left and right quarter bits trade places, so
    // 0x101 in column 0 becomes 0x201 in column 25.
    EXPECT_EQ(Ground(board, 25, 5), 0x201);
    EXPECT_EQ(Floor(board, 22, 20), MapCore::ELEMENT_GROUND_SEA);
    // A marker two cells wide moves from x to 24 - x: the base from 3 to 21, the enemy spawn from
    // 4 to 20.
    EXPECT_EQ(board.map().others[MapData::kStarBaseSlot], (GameDefine::Location{21, 1}));
    EXPECT_EQ(Floor(board, 21, 1), MapCore::ELEMENT_GROUND_EAGLE);
    EXPECT_EQ(board.map().others[2], (GameDefine::Location{20, 24}));
    // The players' spawns at 8 and 16 mirror onto each other, so they keep their slots; moving
    // them would just exchange the two players.
    EXPECT_EQ(board.map().others[0], before.others[0]);
    ASSERT_TRUE(board.Mirror());
    EXPECT_EQ(board.map(), before);
}

TEST(ConstructionBoard, ClearLeavesTheBaseAndSpawnsWhereTheyWere)
{
    ConstructionBoard board;
    board.MoveBase(20);
    board.Paint(Terrain::Metal, BrushSize::Whole, 10, 10);
    board.Paint(Terrain::Fog, BrushSize::Whole, 10, 12);
    ASSERT_TRUE(board.Clear());
    ConstructionBoard expected;
    expected.MoveBase(20);
    EXPECT_EQ(board.map(), expected.map());
    EXPECT_FALSE(board.Clear());
}

} // namespace
} // namespace game

// The older map format: what a person writes is what the library reads, and a broken file says where.
#include <gtest/gtest.h>

#include <string>

#include "tools/map_exchange/lib/LegacyMap.h"

using mapexchange::LegacyMap;

namespace {

// A 4 x 4 map with something in every layer, placed off the diagonal or in opposite corners so
// that a flipped or swapped axis would show. y counts from the bottom row, so (3, 3) is the top
// right. The first five locations are spawns in half cells, the last is the base in cells.
LegacyMap SmallMap()
{
    LegacyMap map(4);
    map.Set(map.underGround, 0, 0, 1); // sea bottom-left
    map.Set(map.underGround, 3, 3, 7); // road top-right
    map.Set(map.ground, 1, 0, 12);
    map.Set(map.ground, 2, 3, 4);
    map.Set(map.sky, 0, 3, 5);
    map.locations = {{{0, 4}, {4, 4}, {0, 0}, {2, 0}, {4, 0}, {1, 1}}};
    return map;
}

std::string Text(const std::string& floor, const std::string& extra = "")
{
    return "size 2\nmain 0 0\nsecond 2 0\nenemy 0 2\nenemy 2 2\nenemy 1 1\nbase 0 0\n" + extra + "floor\n" + floor +
           "ground\n..\n..\nsky\n..\n..\n";
}

} // namespace

TEST(LegacyMap, WrittenTextReadsBackCellForCellWithTheTopRowFirst)
{
    const LegacyMap map = SmallMap();
    const std::string text = map.Write("Map-00001-0: a test");
    EXPECT_EQ(text.rfind("# Map-00001-0: a test\n", 0), 0u) << text;
    // The top row comes first: road at its right end, then the row with the sea on the left is last.
    EXPECT_NE(text.find("floor\n...=\n....\n....\n~...\n"), std::string::npos) << text;
    // Slots 0 to 5 are written in the order main, second, three enemies, base.
    EXPECT_NE(text.find("main 0 4\nsecond 4 4\nenemy 0 0\nenemy 2 0\nenemy 4 0\nbase 1 1\n"), std::string::npos);

    LegacyMap back;
    std::string error;
    ASSERT_TRUE(LegacyMap::Parse(text, back, error)) << error;
    EXPECT_EQ(back.boardSize, 4);
    EXPECT_EQ(back.underGround, map.underGround);
    EXPECT_EQ(back.ground, map.ground);
    EXPECT_EQ(back.sky, map.sky);
    for (int slot = 0; slot < LegacyMap::kSlotCount; ++slot) {
        EXPECT_EQ(back.locations[static_cast<std::size_t>(slot)].x, map.locations[static_cast<std::size_t>(slot)].x);
        EXPECT_EQ(back.locations[static_cast<std::size_t>(slot)].y, map.locations[static_cast<std::size_t>(slot)].y);
    }
    // Off the board every layer reads empty.
    EXPECT_EQ(back.UnderGround(-1, 0), 0);
    EXPECT_EQ(back.Ground(4, 0), 0);
}

TEST(LegacyMap, CommentsBlankLinesAndWindowsLineEndsAreNoFault)
{
    LegacyMap map;
    std::string error;
    const std::string text = "# a map\r\n\r\n" + Text("~.\r\n.=\r\n");
    ASSERT_TRUE(LegacyMap::Parse(text, map, error)) << error;
    // The first floor row in the text is the top one, so its '~' lands at (0, 1) and the '=' of
    // the second row at (1, 0).
    EXPECT_EQ(map.UnderGround(0, 1), 1);
    EXPECT_EQ(map.UnderGround(1, 0), 7);
}

TEST(LegacyMap, BrokenTextIsRefusedWithTheLineAndTheReason)
{
    struct Case { std::string text; const char* reason; };
    // Each reason is only a part of the message, so a case pins just the words it is about. "base
    // 1" also lacks its second number, yet the repeated word is what gets reported.
    const Case cases[] = {
        {Text("..\n.\n"), "line 10: floor row 2 has 1 cells, not 2"},
        {Text("..\n.x\n"), "line 10: floor has no cell 'x' (column 2)"},
        {Text("..\n"), "line 10: floor row 2 has 6 cells"}, // "ground" read as a row
        {"size 0\n", "line 1: size needs one number from 1 to 256"},
        {"size 300\n", "size needs one number"},
        {"size 2\nsize 2\n", "line 2: the size is given twice"},
        {"floor\n", "line 1: the size comes before the layers"},
        {Text("..\n..\n", "spawn 1 1\n"), "line 8: unknown word 'spawn'"},
        {Text("..\n..\n", "enemy 1 1\n"), "line 8: enemy is given too often"},
        {Text("..\n..\n", "base 1\n"), "base is given too often"},
        {"size 2\nmain one 0\n", "line 2: main needs two whole numbers, x and y"},
        {"size 2\nmain 0 0\nfloor\n..\n..\nground\n..\n..\nsky\n..\n..\n", "at the end: the map has no second"},
        {"size 2\nfloor\n..\n..\n", "at the end: the map has no ground"},
        {"", "at the end: the map has no size"},
        {Text("..\n..\n") + "floor\n", "floor is given twice"},
    };
    for (const Case& c : cases) {
        // Parse is handed a filled map, so a board size of 0 afterwards shows that the refusal
        // cleared it.
        LegacyMap map = SmallMap();
        std::string error;
        EXPECT_FALSE(LegacyMap::Parse(c.text, map, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error << "\nfor:\n" << c.text;
        EXPECT_EQ(map.boardSize, 0) << "a refused text leaves the empty map";
    }
}

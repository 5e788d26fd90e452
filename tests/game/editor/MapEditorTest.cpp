/*
 * Tests the undo history kept over board edits. A stroke or a single edit becomes one step if it
 * changes the map, and Undo and Redo must bring back whole map states, which are compared with
 * copies taken on the way. A new edit after some undos drops the steps ahead, and the history
 * keeps at most EditHistory::kDepth steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/editor/MapEditor.h"

namespace game {
namespace {

TEST(MapEditor, AStrokeIsOneStepHoweverManyCellsItPaints)
{
    MapEditor editor;
    const MapData fresh = editor.map();
    editor.BeginStroke();
    // Quarters 0 to 19 cross cells 0 to 9 of row 15, so several cells change within one stroke.
    for (int q = 0; q < 20; ++q) {
        editor.PaintAt(q, 30);
    }
    editor.EndStroke();
    const MapData painted = editor.map();
    EXPECT_EQ(editor.history().undoCount(), 1u);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.map(), fresh);
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(editor.map(), painted);
    EXPECT_FALSE(editor.Redo());
}

TEST(MapEditor, EditsThatChangeNothingLeaveTheHistoryAlone)
{
    MapEditor editor;
    editor.BeginStroke();
    editor.PaintAt(24, 2); // the base's own cell
    editor.EndStroke();
    // The base starts at column 12, so this move goes nowhere.
    EXPECT_FALSE(editor.MoveBase(12));
    EXPECT_FALSE(editor.Clear());
    EXPECT_FALSE(editor.Replace(editor.map()));
    EXPECT_FALSE(editor.history().canUndo());
    EXPECT_FALSE(editor.Undo());
}

TEST(MapEditor, AHundredAndFiftyStepsUndoAndRedoInOrderAndANewEditDropsTheRedos)
{
    MapEditor editor;
    // seen[0] is the untouched map and seen[n] the map after n steps, which the undo and redo
    // loops rely on.
    std::vector<MapData> seen{editor.map()};
    for (int step = 0; step < 150; ++step) {
        const MapData& map = editor.map();
        // A step that changed nothing would not enter the history and would put seen out of line
        // with it, so the cases choose a value that differs from the current one.
        switch (step % 5) {
        case 0: // a block, never the one already there
            editor.terrain = map.CodeAt(map.ground, 4, 10) == 13 ? Terrain::Rock : Terrain::Metal;
            ASSERT_TRUE(editor.PaintAt(8, 20));
            break;
        case 1: // a floor, likewise
            editor.terrain = map.CodeAt(map.underGround, 6, 15) == 1 ? Terrain::Road : Terrain::Sea;
            ASSERT_TRUE(editor.PaintAt(12, 30));
            break;
        case 2:
            ASSERT_TRUE(editor.Mirror());
            break;
        case 3: {
            // x runs from 3 to 20, or 21 after the bump, clear of the corner spawns at columns 0
            // and 24 even when a mirror has swapped them.
            const int x = 3 + (step / 5) % 18;
            ASSERT_TRUE(editor.MoveEnemySpawn(1, x == map.others[3].x ? x + 1 : x));
            break;
        }
        case 4:
            ASSERT_TRUE(editor.MoveBase(map.others[5].x == 2 ? 3 : 2));
            break;
        }
        seen.push_back(editor.map());
    }
    for (int back = 149; back >= 0; --back) {
        ASSERT_TRUE(editor.Undo()) << back;
        ASSERT_EQ(editor.map(), seen[static_cast<std::size_t>(back)]) << back;
    }
    EXPECT_FALSE(editor.Undo());
    for (int forward = 1; forward <= 80; ++forward) {
        ASSERT_TRUE(editor.Redo());
        ASSERT_EQ(editor.map(), seen[static_cast<std::size_t>(forward)]);
    }
    // After 80 redos, 70 steps still lie ahead; this edit must discard them.
    ASSERT_TRUE(editor.Clear());
    EXPECT_FALSE(editor.Redo());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.map(), seen[80]);
}

TEST(MapEditor, TheOldestStepsGoPastTheHistorysDepth)
{
    MapEditor editor;
    for (std::size_t step = 0; step < EditHistory::kDepth + 10; ++step) {
        // Alternating the terrain makes each paint of cell (0, 10) a real change.
        editor.terrain = step % 2 ? Terrain::Metal : Terrain::Rock;
        ASSERT_TRUE(editor.PaintAt(0, 20));
    }
    std::size_t undone = 0;
    while (editor.Undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, EditHistory::kDepth);
}

TEST(MapEditor, TheRightButtonErasesWithTheBrushInHand)
{
    MapEditor editor;
    editor.PaintAt(10, 10);
    editor.brush = BrushSize::Quarter;
    editor.PaintAt(10, 10, true);
    // The first paint laid a full brick; losing the bottom-left quarter, 0x100, leaves 0x200 +
    // 0x400 + 0x800 + 1.
    EXPECT_EQ(editor.map().CodeAt(editor.map().ground, 5, 5), 0xE01);
    EXPECT_EQ(editor.terrain, Terrain::Brick) << "the terrain in hand stays";
}

} // namespace
} // namespace game

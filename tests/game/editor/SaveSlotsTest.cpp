/*
 * Tests keeping boards in numbered slot files under the data folder's custom directory. Boards go
 * in through Save, or as raw text through Write, and come back through Load, which yields nullopt
 * for an empty or damaged slot. A log sink gathers the lines so that the tests can tell silent
 * outcomes from reported ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/JsonRecord.h"
#include "game/editor/ConstructionBoard.h"
#include "game/editor/SaveSlots.h"
#include "support/ScratchDataFolder.h"

namespace game {
namespace {

class SaveSlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink captures this, so it is removed before the fixture is destroyed.
    void TearDown() override { engine::Log::SetSink({}); }

    // Goes around Save so that a slot can hold text Save would not produce. The folder is made
    // first because ofstream does not create one, and the temporary stream closes at the end of
    // its statement, so the text is on disk before a Load.
    void Write(int slot, const std::string& text)
    {
        std::filesystem::create_directories(folder.path() / "custom");
        std::ofstream(SaveSlots::Path(slot)) << text;
    }

    ScratchDataFolder folder{"save-slots"};
    std::vector<std::string> lines;
};

TEST_F(SaveSlotsTest, ABoardKeptInASlotComesBackWhole)
{
    ConstructionBoard board;
    board.Paint(Terrain::Brick, BrushSize::Quarter, 3, 3);
    board.MoveBase(20);
    ASSERT_TRUE(SaveSlots::Save(7, board.map()));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "custom" / "Slot-7.json"));
    EXPECT_TRUE(SaveSlots::IsUsed(7));
    EXPECT_FALSE(SaveSlots::IsUsed(6));
    EXPECT_EQ(SaveSlots::Load(7), board.map());
    EXPECT_EQ(SaveSlots::Load(6), std::nullopt);
    // Slots run from 1 to 10; 0 and 11 are the nearest numbers outside.
    EXPECT_FALSE(SaveSlots::Save(0, board.map()));
    EXPECT_FALSE(SaveSlots::Save(11, board.map()));
    EXPECT_TRUE(lines.empty());
}

TEST_F(SaveSlotsTest, ADamagedSlotIsMovedAsideAndNamedNeverLoadedHalf)
{
    MapData small(20);
    small.others.assign(6, {4, 4});
    small.others[5] = {10, 10};
    // Three depths of damage: text that is not complete JSON, JSON whose ground layer lacks one
    // entry, and a board of 20 cells instead of 26.
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"cut short", ToJsonText(ConstructionBoard().map()).substr(0, 300)},
        {"a layer short", [] {
             MapData map = ConstructionBoard().map();
             map.ground.pop_back();
             return ToJsonText(map);
         }()},
        {"not a construction board", ToJsonText(small)},
    };
    for (const auto& [what, text] : damaged) {
        lines.clear();
        Write(2, text);
        EXPECT_EQ(SaveSlots::Load(2), std::nullopt) << what;
        EXPECT_FALSE(SaveSlots::IsUsed(2)) << what << ": the damaged file stays in the slot";
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_NE(lines[0].find("custom/Slot-2.json is damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("moved aside to"), std::string::npos) << lines[0];
    }
    std::size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "custom")) {
        // Adds 1 per matching name. Three damaged files must leave three files, so a later one may
        // not overwrite an earlier one.
        aside += entry.path().filename().string().starts_with("Slot-2.json.damaged-");
    }
    EXPECT_EQ(aside, damaged.size());
}

} // namespace
} // namespace game

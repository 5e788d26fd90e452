// The maps shipped with the game are playable maps, and the test boards load from the test data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Application.h"
#include "game/core/MapCore.h"
#include "game/core/MapData.h"
#include "game/core/MapFileManager.h"

namespace {

/// Spawn blocks are clear of obstacles, so tanks can appear there.
void ExpectClearSpawns(const game::MapData& map, const std::string& name)
{
    for (int slot = 0; slot < game::MapData::kStarBaseSlot; ++slot) {
        const auto at = map.others[static_cast<std::size_t>(slot)];
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                EXPECT_EQ(map.CodeAt(map.ground, at.x + dx, at.y + dy), 0) << name << " slot " << slot;
            }
        }
    }
}

} // namespace

TEST(StoredMaps, EveryCampaignLevelHasAPlayableMap)
{
    const int maps = (game::MapCore::LastLand + 1) * 10;
    for (int index = 0; index < maps; ++index) {
        const std::string name = game::MapData::FileName(index, 0);
        std::optional<game::MapData> map = game::MapData::Load(index, 0);
        ASSERT_TRUE(map) << name << " under " << engine::Application::assetPath();
        EXPECT_EQ(map->boardSize, 26) << name;
        ExpectClearSpawns(*map, name);
    }
    // The campaign holds nothing beyond its lands.
    EXPECT_FALSE(game::MapData::Load(maps, 0));
}

TEST(StoredMaps, TestBoardsLoadFromTheTestData)
{
    const char* data = std::getenv("TANKBATTLE_TEST_DATA");
    ASSERT_NE(data, nullptr);
    struct Case { const char* file; int boardSize; };
    for (const Case& c : {Case{"TestBoard-26a", 26}, Case{"TestBoard-26b", 26}, Case{"TestBoard-32", 32}}) {
        const std::string path = std::string(data) + "/maps/" + c.file + ".json";
        std::optional<game::MapData> map = game::MapFileManager::Load<game::MapData>(path);
        ASSERT_TRUE(map) << path;
        EXPECT_EQ(map->FindFault(), "") << c.file;
        EXPECT_EQ(map->boardSize, c.boardSize) << c.file;
        ExpectClearSpawns(*map, c.file);
    }
}

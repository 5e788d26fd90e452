// The maps shipped with the game are playable maps.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "game/core/MapData.h"

TEST(StoredMaps, EveryShippedMapLoads)
{
    struct Case { int index, level, boardSize; };
    const Case cases[] = {{0, 0, 26}, {0, 1, 26}, {1, 0, 32}};
    for (const Case& c : cases) {
        std::optional<game::MapData> map = game::MapData::Load(c.index, c.level);
        ASSERT_TRUE(map) << game::MapData::FileName(c.index, c.level) << " under " << engine::Application::assetPath();
        EXPECT_EQ(map->boardSize, c.boardSize);
        // The spawn blocks are clear of obstacles, so tanks can appear there.
        for (int slot = 0; slot < 5; ++slot) {
            const auto at = map->others[slot];
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    EXPECT_EQ(map->CodeAt(map->ground, at.x + dx, at.y + dy), 0) << "slot " << slot;
                }
            }
        }
    }
}

// The native library answers the tool's entry points for the map it loaded, and anything it cannot load
// leaves the empty map and a line on standard error.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/map_exchange/ExchangeFolder.h"
#include "tools/map_exchange/MapExchangePlugin.h"
#include "tools/map_exchange/lib/MapExchangeLib.h"

using exchange_test::ExchangeFolder;

namespace {

/// Loads `name` and returns what the library wrote to standard error.
std::string LoadCapturingErrors(const char* name)
{
    ::testing::internal::CaptureStderr();
    // The library reports a failed load only as text on standard error, so the capture must be
    // open around the call.
    _Load(name);
    return ::testing::internal::GetCapturedStderr();
}

} // namespace

TEST_F(ExchangeFolder, TheLibraryAnswersCellsAndLocationsInItsOwnUnits)
{
    WriteLegacy("Map-00023-1.txt", CampaignLike().Write(""));
    _Initial();
    _ConfigDataPath((assets / "exchange").string().c_str());
    EXPECT_EQ(LoadCapturingErrors("Map-00023-1"), "");
    ASSERT_EQ(_GetBoardSize(), 26);
    EXPECT_EQ(_GetGround(5, 10), 13);
    EXPECT_EQ(_GetSky(20, 20), 4);
    EXPECT_EQ(_GetUnderGround(3, 3), 7);
    EXPECT_EQ(_GetUnderGround(12, 1), 8);
    EXPECT_EQ(_GetGround(11, 0), 1);
    // Spawns in half cells, the base in cells; nothing for a slot that does not exist.
    EXPECT_EQ(_GetItemLocationX(1), 32);
    // Slot 4 is the last enemy spawn, (48, 48) in half cells, which is cell (24, 24).
    EXPECT_EQ(_GetItemLocationY(4), 48);
    EXPECT_EQ(_GetItemLocationX(5), 12);
    EXPECT_EQ(_GetItemLocationY(5), 1);
    // Slots run from 0 to 5, so 6 and -1 are the nearest ones outside on either side.
    EXPECT_EQ(_GetItemLocationX(6), 0);
    EXPECT_EQ(_GetItemLocationY(-1), 0);
    // Off the board every layer reads 0.
    EXPECT_EQ(_GetGround(26, 0), 0);
    EXPECT_EQ(_GetSky(0, -1), 0);
}

TEST_F(ExchangeFolder, WhatTheLibraryCannotLoadLeavesTheEmptyMapAndALine)
{
    WriteLegacy("Map-00000-0.txt", CampaignLike().Write(""));
    // This text stops right after the word "floor", so the layer has 0 of its 26 rows.
    WriteLegacy("Map-00000-1.txt", "size 26\nfloor\n");
    std::filesystem::create_directories(assets / "secret");
    // A sound map really lies outside the data folder. The case that names it can then only fail
    // because the name is refused, not because the file is absent.
    WriteLegacy("../secret/Map-00000-0.txt", CampaignLike().Write(""));
    _Initial();
    _ConfigDataPath((assets / "exchange").string().c_str());
    struct Case { const char* name; const char* line; };
    const Case cases[] = {
        {"Map-00000-2", "MapExchangeLib: no map Map-00000-2 in "},
        {"Map-00000-1", "is not a map, at the end: floor has 0 rows, not 26"},
        {"../secret/Map-00000-0", "refused the map name \"../secret/Map-00000-0\""},
        {"", "refused the map name \"\""},
        {nullptr, "refused the map name \"\""},
    };
    for (const Case& c : cases) {
        // A sound map is loaded before every case, so the empty map seen afterwards is the work of
        // the failed load and not left over from the case before.
        _Load("Map-00000-0");
        ASSERT_EQ(_GetBoardSize(), 26);
        const std::string logged = LoadCapturingErrors(c.name);
        EXPECT_NE(logged.find(c.line), std::string::npos) << (c.name ? c.name : "null") << ": " << logged;
        EXPECT_EQ(_GetBoardSize(), 0) << "the map loaded before is gone";
        EXPECT_EQ(_GetGround(11, 0), 0);
        EXPECT_EQ(_GetItemLocationX(5), 0);
    }
}

TEST_F(ExchangeFolder, ThePluginHalvesTheSpawnsTowardZeroAndKeepsTheBase)
{
    mapexchange::LegacyMap map = CampaignLike();
    // Odd and negative half cells show the rounding: 7 / 2 gives 3 and 41 / 2 gives 20, while -3 /
    // 2 gives -1, where rounding down would give -2.
    map.locations[2] = {7, 41};
    map.locations[3] = {-3, 5};
    // The base is already in cells. Halved like a spawn it would come out as (6, 0).
    map.locations[5] = {12, 1};
    WriteLegacy("Map-00139-2.txt", map.Write(""));
    mapexchange::MapExchangePlugin plugin;
    // The plugin gets the assets folder itself and finds the map in "exchange/" below it, whereas
    // the library calls above are given that subfolder directly.
    plugin.Initial(assets.string());
    plugin.Load("Map-00139-2");
    EXPECT_EQ(plugin.GetBoardSize(), 26);
    EXPECT_EQ(plugin.GetItemLocation(2), game::GameDefine::Location(3, 20));
    EXPECT_EQ(plugin.GetItemLocation(3), game::GameDefine::Location(-1, 2));
    EXPECT_EQ(plugin.GetItemLocation(5), game::GameDefine::Location(12, 1));
    EXPECT_EQ(plugin.GetGround(5, 10), 13);
}

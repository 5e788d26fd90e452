// Every map of the campaign: stored exactly as the tool makes it of its older file, playable, fair to both
// sides, and laid out as the campaign's lands promise. The rules themselves are tried on small faults first.
#include <gtest/gtest.h>

#include <bitset>
#include <map>
#include <set>
#include <string>

#include "engine/platform/Application.h"
#include "game/core/JsonRecord.h"
#include "game/core/MapCore.h"
#include "game/core/MapData.h"
#include "game/core/MapFileManager.h"
#include "game/battlefield/CampaignRules.h"
#include "tools/map_exchange/MapExchange.h"
#include "tools/map_exchange/MapExchangePlugin.h"

namespace {

using game::MapCore;
using game::MapData;
using game::GameDefine::Location;
using game::CampaignRules;

/// A sound 26 x 26 campaign map with nothing on it but the base, its ring and one block of bricks in the
/// lane between the base and the enemy spawn straight above it.
MapData OpenBoard()
{
    MapData map(26);
    // The slots are the main tank's spawn, the second tank's spawn, enemy spawns 1 to 3 and the
    // star base. Each position is the lower left cell of a 2 x 2 block, with y counting up, so the
    // base at (12,1) covers (12,1) to (13,2).
    map.others = {{8, 0}, {16, 0}, {0, 24}, {12, 24}, {24, 24}, {12, 1}};
    // Walks the 4 x 4 block round the base: the four inner cells are written to the underGround
    // layer and the twelve round them to the ground layer.
    for (int x = 11; x <= 14; ++x) {
        for (int y = 0; y <= 3; ++y) {
            const bool base = x >= 12 && x <= 13 && y >= 1 && y <= 2;
            (base ? map.underGround : map.ground)[static_cast<std::size_t>(y * 26 + x)] = base ? 8 : 1;
        }
    }
    // Fills columns 12 and 13, which the base shares with enemy spawn 2. Without these bricks the
    // board would break the open lane rule and no longer serve as a faultless start.
    for (int x = 12; x <= 13; ++x) {
        for (int y = 20; y <= 21; ++y) {
            map.ground[static_cast<std::size_t>(y * 26 + x)] = MapCore::ELEMENT_BRICK_0;
        }
    }
    return map;
}

// Both corners are included, and code 0 is how the tests clear cells. The layer must belong to the
// same map, whose boardSize gives the row length; coordinates are not checked against the board.
void Fill(MapData& map, std::vector<int>& layer, int x0, int y0, int x1, int y1, int code)
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            layer[static_cast<std::size_t>(y * map.boardSize + x)] = code;
        }
    }
}

// No faults give an empty string, so comparing with "" makes a failing test print each fault on
// its own line.
std::string Joined(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults) {
        text += fault + "\n";
    }
    return text;
}

/// The kinds of terrain a map holds, one bit each in the order the lands bring them in.
std::bitset<12> TerrainOf(const MapData& map)
{
    std::bitset<12> kinds;
    // The three layers share one cell index, so a single pass covers them. A bit once set stays
    // set, and bit n stands for the terrain that land n brings in; the land test below relies on
    // that order.
    for (std::size_t i = 0; i < map.ground.size(); ++i) {
        const int ground = map.ground[i];
        const int floor = map.underGround[i];
        const int sky = map.sky[i];
        kinds[0] = kinds[0] || (ground >= MapCore::ELEMENT_BRICK_0 && ground <= MapCore::ELEMENT_BRICK_3);
        kinds[1] = kinds[1] || (sky >= MapCore::ELEMENT_SKY_GRASS_0 && sky <= MapCore::ELEMENT_SKY_GRASS_2);
        kinds[2] = kinds[2] || floor == MapCore::ELEMENT_GROUND_SEA;
        kinds[3] = kinds[3] || ground == MapCore::ELEMENT_ICE;
        kinds[4] = kinds[4] || floor == MapCore::ELEMENT_GROUND_SNOW;
        kinds[5] = kinds[5] || (floor >= MapCore::ELEMENT_GROUND_SAND_0 && floor <= MapCore::ELEMENT_GROUND_SAND_2);
        kinds[6] = kinds[6] || floor == MapCore::ELEMENT_GROUND_ROAD;
        kinds[7] = kinds[7] || ground == MapCore::ELEMENT_ROCK;
        // Fog and smoke share one bit, so either of them counts as this land's terrain.
        kinds[8] = kinds[8] || sky == MapCore::ELEMENT_SKY_FOG || sky == MapCore::ELEMENT_SKY_SMOKE;
        kinds[9] = kinds[9] || ground == MapCore::ELEMENT_METAL;
        kinds[10] = kinds[10] || floor == MapCore::ELEMENT_GROUND_LAVA;
        kinds[11] = kinds[11] || ground == MapCore::ELEMENT_GOLD;
    }
    return kinds;
}

} // namespace

// The steps build on the same map, so their order matters. The clean checks in between show that a
// fault comes from the step just made and not from an earlier one.
TEST(CampaignRules, WallsThatBulletsClearNeverCutAWaySeaAndLavaDo)
{
    MapData map = OpenBoard();
    EXPECT_EQ(Joined(CampaignRules::Faults(map)), "");

    // Bricks, metal and gold from edge to edge: bullets open them, so the way stays.
    Fill(map, map.ground, 0, 12, 25, 12, MapCore::ELEMENT_BRICK_2);
    Fill(map, map.ground, 0, 13, 25, 13, MapCore::ELEMENT_GOLD);
    EXPECT_EQ(Joined(CampaignRules::Faults(map)), "");

    // A river with one crossing a single cell wide: too narrow for a 2 x 2 tank.
    Fill(map, map.underGround, 0, 16, 25, 17, MapCore::ELEMENT_GROUND_SEA);
    // Opens column 7 only. A tank's block needs two columns side by side, so it cannot pass.
    Fill(map, map.underGround, 7, 16, 7, 17, 0);
    std::string faults = Joined(CampaignRules::Faults(map));
    // Looks for single messages inside the joined text, since one cut can raise several faults at
    // once.
    EXPECT_NE(faults.find("enemy spawn 1 has no way to the star base"), std::string::npos) << faults;
    EXPECT_NE(faults.find("enemy spawn 3 has no way to the second tank's spawn"), std::string::npos) << faults;

    // Two cells wide it is a bridge.
    Fill(map, map.underGround, 8, 16, 8, 17, 0);
    EXPECT_EQ(Joined(CampaignRules::Faults(map)), "");

    // Lava that shuts the players and the base in, leaving the top half to the enemies.
    Fill(map, map.underGround, 0, 8, 25, 8, MapCore::ELEMENT_GROUND_LAVA);
    // One row is enough to shut the way, because a 2 x 2 block cannot cross row 8 without covering
    // a cell of it. The players and the base lie below it, the enemy spawns above.
    faults = Joined(CampaignRules::Faults(map));
    EXPECT_NE(faults.find("enemy spawn 2 has no way to the main tank's spawn"), std::string::npos) << faults;
}

// Each case spoils a fresh board in one way and looks for its message among the faults, so further
// faults from the same change do no harm.
TEST(CampaignRules, SpawnBlocksMustBeClearDrivableAndApart)
{
    // The spoiled cells are not always a spawn's own corner: (1,25) is the upper right cell of the
    // block at (0,24), and (9,0) the lower right of the one at (8,0). The overlaps share just one
    // cell, such as (1,24) when spawn 2 moves to (1,23).
    struct Case { const char* what; void (*spoil)(MapData&); const char* fault; };
    const Case cases[] = {
        {"spawn on sea", [](MapData& m) { m.underGround[25 * 26 + 1] = MapCore::ELEMENT_GROUND_SEA; },
         "enemy spawn 1 stands on floor a tank cannot drive on at (1,25)"},
        {"spawn on a brick", [](MapData& m) { m.ground[0 * 26 + 9] = MapCore::ELEMENT_BRICK_0; },
         "the main tank's spawn is blocked at (9,0)"},
        {"spawns overlap", [](MapData& m) { m.others[3] = {1, 23}; }, "enemy spawn 1 overlaps enemy spawn 2"},
        {"spawn on the base", [](MapData& m) { m.others[1] = {13, 2}; }, "the second tank's spawn overlaps the star base"},
        {"a larger board", [](MapData& m) {
             // The spawns and the base are carried over to the larger board, so they keep their
             // places and the size is what the case is about.
             MapData big(32);
             big.others = m.others;
             m = big;
         }, "the board is 32 cells, not 26"},
        {"base at the edge", [](MapData& m) { m.others[5] = {12, 0}; }, "a battle refuses it: the star base at (12,0)"},
    };
    for (const Case& c : cases) {
        MapData map = OpenBoard();
        c.spoil(map);
        const std::string faults = Joined(CampaignRules::Faults(map));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ":\n" << faults;
    }
}

// The lane is the two columns above the base, from row 4 over the ring to row 23 under the spawn.
// One bare column is enough to open it.
TEST(CampaignRules, NoEnemySpawnFiresStraightDownAnOpenLaneAtTheBase)
{
    struct Case { const char* what; void (*change)(MapData&); bool open; };
    const Case cases[] = {
        {"the bricks in the lane", [](MapData&) {}, false},
        {"a bare lane", [](MapData& m) { Fill(m, m.ground, 12, 20, 13, 21, 0); }, true},
        {"one column bare", [](MapData& m) { Fill(m, m.ground, 13, 20, 13, 21, 0); }, true},
        {"foliage hides, it does not stop", [](MapData& m) {
             // Cases that test something other than the bricks clear them first, otherwise the
             // bricks would close the lane by themselves.
             Fill(m, m.ground, 12, 20, 13, 21, 0);
             Fill(m, m.sky, 12, 4, 13, 23, MapCore::ELEMENT_SKY_GRASS_0);
         }, true},
        {"a rock just below the spawn", [](MapData& m) {
             Fill(m, m.ground, 12, 20, 13, 21, 0);
             Fill(m, m.ground, 12, 23, 13, 23, MapCore::ELEMENT_ROCK);
         }, false},
        {"a cell of the ring's row counts for nothing", [](MapData& m) {
             Fill(m, m.ground, 12, 20, 13, 21, 0);
             // Row 3 belongs to the ring round the base, so even metal there leaves the lane open.
             Fill(m, m.ground, 12, 3, 13, 3, MapCore::ELEMENT_METAL);
         }, true},
        {"no spawn above the base", [](MapData& m) {
             Fill(m, m.ground, 12, 20, 13, 21, 0);
             // With this spawn moved to column 6, the enemies stand at columns 0, 6 and 24, and
             // none is above the base.
             m.others[3] = {6, 24};
         }, false},
    };
    for (const Case& c : cases) {
        MapData map = OpenBoard();
        c.change(map);
        // The direct answer and the fault list must agree, in both directions: the message has to
        // be missing when the lane is closed.
        EXPECT_EQ(CampaignRules::OpenLaneToBase(map), c.open) << c.what;
        const std::string faults = Joined(CampaignRules::Faults(map));
        EXPECT_EQ(faults.find("open lane") != std::string::npos, c.open) << c.what << ":\n" << faults;
    }
}

TEST(CampaignMaps, EveryMapIsWhatTheToolMakesOfItsOlderFileAndKeepsTheRules)
{
    mapexchange::MapExchangePlugin plugin;
    plugin.Initial(engine::Application::assetPath());
    std::set<std::string> layouts;
    std::map<std::vector<int>, std::string> walls;
    for (int index = 0; index < mapexchange::MapExchange::kCampaignMaps; ++index) {
        const std::string name = MapData::FileName(index, 0);
        const std::string legacy = mapexchange::MapExchange::LegacyName(index, 0);
        plugin.Load(legacy);
        ASSERT_EQ(plugin.GetBoardSize(), 26) << legacy;
        const MapData converted = mapexchange::MapExchange::ReadLoadedMap(plugin);
        const std::optional<std::string> stored = game::MapFileManager::LoadResourceText(name);
        ASSERT_TRUE(stored) << name;
        EXPECT_EQ(*stored, game::ToJsonText(converted)) << name << " is not what the tool makes of " << legacy;

        std::optional<MapData> map = MapData::Load(index, 0);
        ASSERT_TRUE(map) << name;
        EXPECT_EQ(map->boardSize, 26) << name;
        EXPECT_EQ(Joined(CampaignRules::Faults(*map)), "") << name;

        // The frame every map shares: the base bottom centre behind bricks, the players beside it, the
        // enemies along the top.
        EXPECT_EQ(map->others[5], Location(12, 1)) << name;
        EXPECT_EQ(map->others[0].y, 0) << name;
        EXPECT_EQ(map->others[1].y, 0) << name;
        for (int slot = 2; slot <= 4; ++slot) {
            EXPECT_EQ(map->others[static_cast<std::size_t>(slot)].y, 24) << name;
        }
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {-1, 2}, {2, 0}, {0, 2}, {1, -1}, {2, 2}}) {
            const int code = map->CodeAt(map->ground, 12 + dx, 1 + dy);
            EXPECT_TRUE(code >= MapCore::ELEMENT_BRICK_0 && code <= MapCore::ELEMENT_BRICK_3) << name;
        }
        // No two maps alike.
        std::string layout;
        for (const std::vector<int>* layer : {&map->sky, &map->ground, &map->underGround}) {
            for (int code : *layer) {
                layout.push_back(static_cast<char>('A' + code));
            }
        }
        EXPECT_TRUE(layouts.insert(layout).second) << name << " repeats an earlier map";
        // Nor two that differ only in their floor or cover: the walls make the battle.
        const auto [earlier, isNew] = walls.emplace(map->ground, name);
        EXPECT_TRUE(isNew) << name << " has the walls of " << earlier->second;
    }
}

TEST(CampaignMaps, EachLandBringsInItsTerrainInTurnAndTheLastLandsMixThem)
{
    for (int land = 0; land <= MapCore::LastLand; ++land) {
        std::bitset<12> seen;
        for (int area = 0; area < 10; ++area) {
            const std::string name = MapData::FileName(land * 10 + area, 0);
            std::optional<MapData> map = MapData::Load(land * 10 + area, 0);
            ASSERT_TRUE(map) << name;
            std::bitset<12> kinds = TerrainOf(*map);
            if (land == 0 && (area == 1 || area == 2)) {
                // The first full waves are fought on streets round the base: the one terrain borrowed early.
                EXPECT_TRUE(kinds[6]) << name << " lacks its streets";
                kinds[6] = false;
            }
            seen |= kinds;
            if (land > 11) {
                continue;
            }
            EXPECT_TRUE(kinds[static_cast<std::size_t>(land)]) << name << " lacks its land's new terrain";
            for (int later = land + 1; later < 12; ++later) {
                EXPECT_FALSE(kinds[static_cast<std::size_t>(later)]) << name << " shows terrain of land " << later;
            }
        }
        if (land > 11) {
            EXPECT_GE(seen.count(), 10u) << "land " << land << " mixes the terrain of the lands before it";
        }
    }
}

TEST(CampaignMaps, TheFirstThreeMapsWallTheBaseInAndSendTheEnemiesInFromTheCorners)
{
    // A new player's first maps: over the base's own ring a wall as wide as the players' spawns, so no
    // lane of fire from above reaches the base, and no enemy spawn above it either. The two after the lesson wave also close the bottom
    // rows beside the ring with a second layer and roof the players' spawn blocks.
    auto isBrick = [](int code) { return code >= MapCore::ELEMENT_BRICK_0 && code <= MapCore::ELEMENT_BRICK_3; };
    for (int index = 0; index < 3; ++index) {
        const std::string name = MapData::FileName(index, 0);
        std::optional<MapData> map = MapData::Load(index, 0);
        ASSERT_TRUE(map) << name;
        for (int y = 4; y <= 5; ++y) {
            for (int x = 8; x <= 17; ++x) {
                EXPECT_TRUE(isBrick(map->CodeAt(map->ground, x, y))) << name << " at (" << x << "," << y << ")";
            }
        }
        // Nor does an enemy enter over the base: they come in at the top corners.
        for (int slot = 2; slot <= 4; ++slot) {
            const Location spawn = map->others[static_cast<std::size_t>(slot)];
            EXPECT_TRUE(spawn.x <= 2 || spawn.x >= 22) << name << ": " << game::CampaignFault::SlotName(slot) << " at "
                                                       << spawn.ToString();
        }
        if (index == 0) {
            continue;
        }
        for (int y = 0; y <= 3; ++y) {
            for (int x : {10, 15}) {
                EXPECT_TRUE(isBrick(map->CodeAt(map->ground, x, y))) << name << " beside the ring at (" << x << "," << y << ")";
            }
        }
        for (int slot = 0; slot <= 1; ++slot) {
            const Location spawn = map->others[static_cast<std::size_t>(slot)];
            for (int dx = 0; dx < 2; ++dx) {
                EXPECT_TRUE(isBrick(map->CodeAt(map->ground, spawn.x + dx, spawn.y + 2)))
                    << name << " over " << game::CampaignFault::SlotName(slot);
                EXPECT_FALSE(isBrick(map->CodeAt(map->ground, spawn.x + dx, spawn.y))) << name;
            }
        }
    }
}

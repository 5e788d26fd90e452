// The tool converts older maps into stored maps under their names, previews what a battle would refuse
// with the reason on screen, and never writes what it could not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/battlefield/TankView.h"
#include "game/core/JsonRecord.h"
#include "game/core/MapFileManager.h"
#include "tests/tools/map_exchange/ExchangeFolder.h"
#include "tools/map_exchange/MapExchange.h"
#include "tools/map_exchange/MapExchangeScene.h"

namespace {

using game::MapData;
using game::MapFileManager;

// Each test runs the tool on a scratch assets folder, headless, with log output gathered in lines.
// The runner is built on the engine, so it is made after it and released before it.
class MapExchangeTool : public exchange_test::ExchangeFolder {
protected:
    void SetUp() override
    {
        ExchangeFolder::SetUp();
        // The sink goes in before the engine exists, so lines gathers messages from its
        // construction on. It captures this, which is why TearDown takes it out before the fixture
        // dies.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines += std::string(line) + "\n"; });
        engineInstance = std::make_unique<engine::Engine>();
        runner = std::make_unique<engine::HeadlessRunner>(*engineInstance);
    }
    void TearDown() override
    {
        runner.reset();
        engineInstance.reset();
        engine::Log::SetSink({});
        ExchangeFolder::TearDown();
    }

    // Builds the scene on the current value of assets and runs one frame, so tests can read the
    // opening status and log straight away. Older maps have to be written before the tool is asked
    // to convert them.
    mapexchange::MapExchange* StartTool()
    {
        mapexchange::MapExchange* tool = mapexchange::MapExchangeScene::Build(assets.string());
        runner->Run(1);
        return tool;
    }

    // Follows assets as it stands at the call, so a test that repoints assets also moves this
    // path.
    std::string Stored(int index, int level) const
    {
        return (assets / "MapData" / (MapData::FileName(index, level) + ".json")).string();
    }

    // A null container gives -1, which no expected count equals, so a missing container fails even
    // where 0 children are expected.
    int Children(engine::SceneObject* container) const { return container ? static_cast<int>(container->childCount()) : -1; }

    std::string lines;
    std::unique_ptr<engine::Engine> engineInstance;
    std::unique_ptr<engine::HeadlessRunner> runner;
};

} // namespace

TEST_F(MapExchangeTool, ConvertWritesTheStoredMapOfTheLibrarysMapUnderItsCampaignName)
{
    // The map's 4 x 4 block of 16 cells has its middle 4 on underGround, leaving 12 on ground. The
    // cell at 5,10 and the two bricks at row 20 make the 15 ground elements counted in the
    // preview.
    WriteLegacy("Map-00139-2.txt", CampaignLike().Write(""));
    mapexchange::MapExchange* tool = StartTool();
    tool->index = 139;
    tool->subIndex = 2;
    EXPECT_EQ(tool->filename(), "Map-00139-2");
    ASSERT_TRUE(tool->Convert());
    EXPECT_NE(lines.find("Map-00139-2 : size -> 26"), std::string::npos) << lines;

    std::optional<std::string> text = MapFileManager::ReadText(Stored(139, 2));
    ASSERT_TRUE(text);
    std::optional<MapData> map = MapFileManager::Load<MapData>(Stored(139, 2));
    ASSERT_TRUE(map);
    // Parsing the file and serialising it again must give the same bytes, so stray whitespace or a
    // field lost on loading would show here.
    EXPECT_EQ(*text, game::ToJsonText(*map)) << "stored as compact JSON";
    // Spawns are halved on conversion while the base is kept: {16, 0} becomes (8, 0) and {48, 48}
    // becomes (24, 24), but {12, 1} in the last slot stays (12, 1).
    EXPECT_EQ(map->others[0], game::GameDefine::Location(8, 0));
    EXPECT_EQ(map->others[4], game::GameDefine::Location(24, 24));
    EXPECT_EQ(map->others[5], game::GameDefine::Location(12, 1));
    EXPECT_EQ(map->CodeAt(map->ground, 5, 10), 13);
    EXPECT_EQ(map->CodeAt(map->underGround, 12, 1), 8);
    // The preview shows the map: its ground elements and five placeholder tanks.
    EXPECT_EQ(Children(tool->display->ground), 15);
    EXPECT_NE(tool->statusText().find("A sound campaign map"), std::string::npos) << tool->statusText();
}

TEST_F(MapExchangeTool, ANameTheLibraryHasNoMapForWritesNothing)
{
    mapexchange::MapExchange* tool = StartTool();
    // The exchange folder is empty in this test, so there is no older map under any index.
    tool->index = 3;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(tool->Convert());
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(Stored(3, 0)));
    EXPECT_NE(tool->statusText().find("nothing written"), std::string::npos) << tool->statusText();
}

TEST_F(MapExchangeTool, WithoutAnAssetsFolderTheToolSaysSoAndWritesNothing)
{
    WriteLegacy("Map-00000-0.txt", CampaignLike().Write(""));
    // TearDown deletes whatever assets names, so the real folder is kept here and put back at the
    // end. The checks between are non-fatal, so the restoring line is reached even when one fails.
    const std::filesystem::path real = assets;
    assets = assets / "missing";
    mapexchange::MapExchange* tool = StartTool();
    EXPECT_NE(tool->statusText().find("no assets folder"), std::string::npos) << tool->statusText();
    EXPECT_NE(lines.find("no assets folder"), std::string::npos) << lines;
    // The tool must not create the missing folder as a side effect of looking for it.
    EXPECT_FALSE(std::filesystem::exists(assets));
    assets = real;
}

TEST_F(MapExchangeTool, AMapABattleWouldRefuseIsStillPreviewedWithTheReason)
{
    struct Case { int size; mapexchange::LegacyMap::Point base; const char* reason; };
    // One case per kind of refusal: a base in column 0 of a normal board, and a sound base on a
    // board of 80 cells, over the limit of 64.
    const Case cases[] = {{26, {0, 5}, "closer than one cell to an edge"}, {80, {10, 1}, "outside 4..64"}};
    int index = 0;
    for (const Case& c : cases) {
        mapexchange::LegacyMap map(c.size);
        map.locations = {{{16, 0}, {32, 0}, {0, 48}, {24, 48}, {48, 48}, c.base}};
        map.Set(map.ground, 2, 2, 12);
        // The far corner, 25,25 or 79,79, shows that drawing covers the whole board even when its
        // size is refused.
        map.Set(map.ground, c.size - 1, c.size - 1, 14);
        map.Set(map.sky, 3, 3, 1);
        WriteLegacy("Map-0000" + std::to_string(index) + "-0.txt", map.Write(""));
        ++index;
    }
    mapexchange::MapExchange* tool = StartTool();
    for (int i = 0; i < 2; ++i) {
        tool->index = i;
        EXPECT_FALSE(tool->Convert()) << "previewed, not written";
        runner->Run(1);
        EXPECT_NE(tool->statusText().find(cases[i].reason), std::string::npos) << tool->statusText();
        EXPECT_EQ(Children(tool->display->ground), 2) << "both blocks drawn, also the one far out";
        EXPECT_EQ(Children(tool->display->sky), 1);
        EXPECT_EQ(Children(tool->display->others), 1) << "the star base";
        // The view takes 12 units a cell plus a margin of 6, halved: 159 for 26 cells and 483 for
        // 80.
        EXPECT_FLOAT_EQ(tool->cam->orthographicSize, (12.0f * cases[i].size + 6) * 0.5f);
        // Placeholder tanks at every spawn, cleared with the next map.
        int tanks = 0;
        for (engine::SceneObject* child : tool->display->sceneObject().children()) {
            tanks += child->GetComponent<game::TankView>() ? 1 : 0;
        }
        EXPECT_EQ(tanks, 5);
    }
    // The loop left index at 1, so this moves to 2. Both conversions were refused, so the board
    // must come up empty instead of keeping the last preview.
    tool->NextMap(); // no stored map 2
    runner->Run(1);
    EXPECT_EQ(Children(tool->display->ground), 0);
    int tanks = 0;
    for (engine::SceneObject* child : tool->display->sceneObject().children()) {
        tanks += child->GetComponent<game::TankView>() ? 1 : 0;
    }
    EXPECT_EQ(tanks, 0) << "the refused preview's tanks went with it";
}

TEST_F(MapExchangeTool, AMapTheBattleOrTheCampaignWouldRefuseIsNotWrittenAndTheLogSaysWhy)
{
    struct Case {
        const char* name;
        int size;
        mapexchange::LegacyMap::Point base;
        const char* reason;
    };
    // The third case has a base well inside a board within 4..64, so only the campaign's own size
    // rule can refuse it.
    const Case cases[] = {
        {"base at the edge", 26, {0, 5}, "closer than one cell to an edge"},
        {"board too large", 80, {10, 1}, "outside 4..64"},
        {"a board a battle takes but the campaign does not", 30, {14, 1}, "the board is 30 cells, not 26"},
    };
    // An ofstream does not create folders, so MapData must be there before the stand-by maps are
    // written into it.
    std::filesystem::create_directories(assets / "MapData");
    for (int i = 0; i < 3; ++i) {
        // The 26-cell case starts from a sound map, so the moved base is its one fault. Other
        // sizes start blank and borrow the same spawns below.
        mapexchange::LegacyMap map = cases[i].size == 26 ? CampaignLike() : mapexchange::LegacyMap(cases[i].size);
        map.locations = CampaignLike().locations;
        map.locations[5] = cases[i].base;
        WriteLegacy("Map-0000" + std::to_string(i) + "-0.txt", map.Write(""));
        // This text is not JSON, so any write by the tool would change it and be noticed.
        std::ofstream(Stored(i, 0), std::ios::binary) << "the campaign's good map";
    }
    mapexchange::MapExchange* tool = StartTool();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        tool->index = i;
        // Cleared each round so that a reason logged for the previous map cannot satisfy the
        // search for this one.
        lines.clear();
        EXPECT_FALSE(tool->Convert());
        // The count adds up over the tool's life and is not reset by a new conversion, so round i
        // expects i + 1.
        EXPECT_EQ(tool->refusedCount(), i + 1);
        // A deleted file reads as an empty string here and fails just as an overwritten one does.
        EXPECT_EQ(MapFileManager::ReadText(Stored(i, 0)).value_or(""), "the campaign's good map") << "written over";
        EXPECT_NE(lines.find(mapexchange::MapExchange::LegacyName(i, 0) + " not written: "), std::string::npos) << lines;
        EXPECT_NE(lines.find(cases[i].reason), std::string::npos) << lines;
        EXPECT_NE(tool->statusText().find("not written"), std::string::npos) << tool->statusText();
    }
}

TEST_F(MapExchangeTool, NextMapShowsTheNextIndexFromItsFirstLevel)
{
    // NextMap shows stored maps, so the older map is converted first to give it one to find.
    WriteLegacy("Map-00005-0.txt", CampaignLike().Write(""));
    mapexchange::MapExchange* tool = StartTool();
    tool->index = 5;
    ASSERT_TRUE(tool->Convert());
    // Starting from index 4, level 2 shows both effects of the step: the index goes up by one and
    // the level returns to 0.
    tool->index = 4;
    tool->subIndex = 2;
    // Convert has already logged the size of this same map, so its lines are dropped before the
    // step.
    lines.clear();
    tool->NextMap();
    EXPECT_EQ(tool->index, 5);
    EXPECT_EQ(tool->subIndex, 0);
    EXPECT_NE(lines.find("Load : Map-00005-0 : size -> 26"), std::string::npos) << lines;
    EXPECT_NE(tool->statusText().find("CoreMap-00005-0 (stored)"), std::string::npos) << tool->statusText();
}

TEST_F(MapExchangeTool, TheTenMapBatchConvertsTheLevelsThereAreAndSkipsTheRest)
{
    // The names cover the first index with a gap at level 1, the last index of the batch, and
    // index 20, the first one beyond it.
    for (const char* name : {"Map-00010-0.txt", "Map-00010-2.txt", "Map-00019-1.txt", "Map-00020-0.txt"}) {
        WriteLegacy(name, CampaignLike().Write(""));
    }
    mapexchange::MapExchange* tool = StartTool();
    tool->index = 10;
    tool->StartSequence(tool->ConvertSequence());
    // The batch runs as a sequence over frames, so it needs frames to advance; 300 are given for
    // ten indices of three levels.
    runner->Run(5 * 60);
    EXPECT_TRUE(std::filesystem::exists(Stored(10, 0)));
    EXPECT_TRUE(std::filesystem::exists(Stored(10, 2)));
    EXPECT_TRUE(std::filesystem::exists(Stored(19, 1)));
    EXPECT_FALSE(std::filesystem::exists(Stored(10, 1)));
    EXPECT_FALSE(std::filesystem::exists(Stored(20, 0))) << "ten indices from the start, no more";
    // The batch ends on the last name it tried, 19-2, although no older map has that name.
    EXPECT_EQ(tool->index, 19);
    EXPECT_EQ(tool->subIndex, 2);
}

TEST_F(MapExchangeTool, TheCampaignBatchConvertsEveryOlderMapAndPhotographsEachIndex)
{
    for (const char* name : {"Map-00000-0.txt", "Map-00003-0.txt", "Map-00003-1.txt", "Map-00139-0.txt"}) {
        WriteLegacy(name, CampaignLike().Write(""));
    }
    mapexchange::LegacyMap refused = CampaignLike();
    refused.locations[5] = {0, 5}; // the base at the edge: counted, not written
    WriteLegacy("Map-00005-0.txt", refused.Write(""));
    // The capture reads the screen, so this batch draws: a small software surface of its own.
    runner.reset();
    engineInstance.reset(); // one engine at a time
    // StartTool cannot serve here because it steps the runner, which is gone; the scene is built
    // and stepped by hand on the drawing backend.
    engineInstance = std::make_unique<engine::Engine>();
    engine::HeadlessBackend backend(*engineInstance, engine::BackendOptions{.width = 320, .height = 180,
                                                                            .software = true, .audio = false});
    mapexchange::MapExchange* tool = mapexchange::MapExchangeScene::Build(assets.string());
    backend.Run(1);
    tool->StartConvertAll();
    // The limit of 600 frames turns a batch that never ends into a failed assertion instead of a
    // hung test.
    for (int frame = 0; frame < 600 && !tool->batchDone(); ++frame) {
        backend.Run(1);
    }
    ASSERT_TRUE(tool->batchDone());
    EXPECT_EQ(tool->convertedCount(), 4);
    // Four maps give three thumbnails because 3-0 and 3-1 share index 3. The refused index 5 adds
    // none.
    EXPECT_EQ(tool->thumbnailCount(), 3);
    for (const auto& [index, level] : {std::pair{0, 0}, {3, 0}, {3, 1}, {139, 0}}) {
        EXPECT_TRUE(std::filesystem::exists(Stored(index, level))) << index << "-" << level;
    }
    // Thumbnails land in the folder above the older maps', one per index, without a level.
    EXPECT_TRUE(std::filesystem::exists(assets / "CoreMap-0000.jpg"));
    EXPECT_TRUE(std::filesystem::exists(assets / "CoreMap-0003.jpg"));
    EXPECT_TRUE(std::filesystem::exists(assets / "CoreMap-0139.jpg"));
    EXPECT_FALSE(std::filesystem::exists(assets / "CoreMap-0001.jpg"));
    EXPECT_EQ(tool->refusedCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(Stored(5, 0)));
    EXPECT_NE(tool->statusText().find("Converted 4 maps, 3 thumbnails, 1 refused"), std::string::npos)
        << tool->statusText();
}

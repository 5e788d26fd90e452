// Stored maps: names, the JSON text both ways, the hexadecimal form, and maps that are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/core/MapData.h"
#include "game/core/MapFileManager.h"

using game::MapData;
using game::MapFileManager;
using game::GameDefine::Location;

namespace {

/// Assets of its own in a temporary folder, and every log line of the test.
class MapFiles : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, so tests running side by side don't touch each
    // other's maps. The old asset path is saved before it is replaced, because TearDown puts it
    // back.
    void SetUp() override
    {
        previousAssets_ = engine::Application::assetPath();
        folder_ = std::filesystem::temp_directory_path() /
                  ("mapdata-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The subfolder has to exist before WriteMap runs, since an output stream creates files
        // but no folders.
        std::filesystem::create_directories(folder_ / "MapData");
        engine::Application::SetAssetPath(folder_.string());
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it is taken out before the fixture goes
        // away; a later log line would otherwise write into a dead object.
        engine::Log::SetSink({});
        engine::Application::SetAssetPath(previousAssets_);
        std::filesystem::remove_all(folder_);
    }
    // Takes any text, broken JSON and hexadecimal included, and stores it byte for byte. The
    // temporary stream closes at the end of the statement, so the file is complete when a test
    // loads it.
    void WriteMap(const std::string& name, const std::string& text)
    {
        std::ofstream(folder_ / "MapData" / (name + ".json"), std::ios::binary) << text;
    }
    // Joins the captured lines for searching; an empty result means that nothing was logged.
    std::string Logged() const
    {
        std::string all;
        for (const auto& line : lines_) {
            all += line + "\n";
        }
        return all;
    }

    std::filesystem::path folder_;
    std::vector<std::string> lines_;

private:
    std::string previousAssets_;
};

/// A small playable map: spawns in the corners, the base one cell in from the bottom edge.
MapData SmallMap(int size = 6)
{
    MapData map(size);
    // Each layer repeats with a different period, so layers swapped on the way through a file
    // would show: cell 9 holds 0 in the sky, 9 on the ground and 0 below it.
    for (int i = 0; i < size * size; ++i) {
        map.sky[i] = i % 3;
        map.ground[i] = i % 15;
        map.underGround[i] = i % 9;
    }
    // Five spawns come first and the base is last, at index 5. Tests that break the base or a
    // spawn rely on this order.
    map.others = {{0, 0}, {size - 2, 0}, {0, size - 2}, {2, size - 2}, {size - 2, size - 2}, {1, 1}};
    return map;
}

std::string Text(const MapData& map) { return game::ToJsonText(map); }

} // namespace

// Five digits are a minimum: 23 becomes 00023, while 123456 is written whole. The level is never
// padded, and the extension is not part of the name.
TEST(MapData, FileNamesPadTheIndexToFiveDigits)
{
    struct Case { int index, level; const char* name; };
    const Case cases[] = {{23, 4, "CoreMap-00023-4"}, {0, 0, "CoreMap-00000-0"}, {139, 12, "CoreMap-00139-12"},
                          {123456, 1, "CoreMap-123456-1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapData::FileName(c.index, c.level), c.name);
    }
}

TEST(MapData, NewMapHasZeroLayersAndSixOrigins)
{
    MapData map(26);
    EXPECT_EQ(map.boardSize, 26);
    EXPECT_EQ(map.sky.size(), 676u);
    EXPECT_EQ(map.ground.size(), 676u);
    EXPECT_EQ(map.underGround, std::vector<int>(676, 0));
    EXPECT_EQ(map.others, std::vector<Location>(6, Location(0, 0)));
    // Cell order: rows from the bottom, each left to right.
    map.ground[25] = 7;
    map.ground[26] = 9;
    EXPECT_EQ(map.CodeAt(map.ground, 25, 0), 7);
    EXPECT_EQ(map.CodeAt(map.ground, 0, 1), 9);
    // Column 26 is off the board, yet 0 * 26 + 26 would land on the cell holding 9. Reading 0
    // shows that x is checked by itself, not just the computed index.
    EXPECT_EQ(map.CodeAt(map.ground, 26, 0), 0);
    EXPECT_EQ(map.CodeAt(map.ground, -1, 3), 0);
}

// The exact text is pinned down, without spaces and with the members in a fixed order. The six
// origins of a new map are written out too.
TEST(MapDataJson, WritesCompactMembersInFieldOrder)
{
    MapData map(2);
    map.sky = {0, 0, 1, 0};
    map.ground = {0, 1, 0, 12};
    map.underGround = {7, 7, 0, 0};
    EXPECT_EQ(Text(map), "{\"boardSize\":2,\"sky\":[0,0,1,0],\"ground\":[0,1,0,12],\"underGround\":[7,7,0,0],"
                         "\"others\":[{\"x\":0,\"y\":0},{\"x\":0,\"y\":0},{\"x\":0,\"y\":0},{\"x\":0,\"y\":0},"
                         "{\"x\":0,\"y\":0},{\"x\":0,\"y\":0}]}");
    EXPECT_EQ(game::ToJsonText(Location(3, -1)), "{\"x\":3,\"y\":-1}");
}

// Members are matched by name, down to the y before x inside a location. A layer that the text
// leaves out stays empty, and an unknown member is skipped with all that is nested in it.
TEST(MapDataJson, ReadsAnyOrderKeepsDefaultsAndIgnoresUnknownMembers)
{
    MapData map;
    std::string error;
    ASSERT_TRUE(game::FromJsonText("{\"others\":[{\"y\":4,\"x\":3}],\"extra\":{\"a\":[1]},\"sky\":[5],\"boardSize\":1}",
                                   map, error))
        << error;
    EXPECT_EQ(map.boardSize, 1);
    EXPECT_EQ(map.sky, std::vector<int>{5});
    EXPECT_TRUE(map.ground.empty());
    EXPECT_TRUE(map.underGround.empty());
    EXPECT_EQ(map.others, std::vector<Location>{Location(3, 4)});

    MapData noOthers;
    // Reading and judging are separate steps: this text parses, and only FindFault reports that
    // the map is not usable.
    ASSERT_TRUE(game::FromJsonText("{\"boardSize\":4}", noOthers, error));
    EXPECT_TRUE(noOthers.others.empty());
    EXPECT_FALSE(noOthers.FindFault().empty());
}

TEST(MapDataJson, RoundTripKeepsEveryField)
{
    const MapData map = SmallMap(26);
    MapData back;
    std::string error;
    ASSERT_TRUE(game::FromJsonText(Text(map), back, error)) << error;
    EXPECT_EQ(back.boardSize, map.boardSize);
    EXPECT_EQ(back.sky, map.sky);
    EXPECT_EQ(back.ground, map.ground);
    EXPECT_EQ(back.underGround, map.underGround);
    EXPECT_EQ(back.others, map.others);
}

// Text becomes UTF-16 code units, each written with at least two uppercase digits, so a newline is
// 0A. Reading back takes two digits at a time, which is why 4E2D would return as the two letters
// 4E and 2D.
TEST(MapFileManagerHex, ConvertsBothWays)
{
    EXPECT_EQ(MapFileManager::ConvertTextToHex("Map1"), "4D617031");
    EXPECT_EQ(MapFileManager::ConvertTextToHex("{"), "7B");
    EXPECT_EQ(MapFileManager::ConvertTextToHex("\n"), "0A");
    // Code units above 0xFF take more digits (this is why such text does not read back).
    EXPECT_EQ(MapFileManager::ConvertTextToHex("\xE4\xB8\xAD"), "4E2D");
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D800 + 3D = D83D and its lower ten
    // DC00 + 200 = DE00.
    EXPECT_EQ(MapFileManager::ConvertTextToHex("\xF0\x9F\x98\x80"), "D83DDE00"); // a surrogate pair
    // Bytes that are not UTF-8 each stand for U+FFFD.
    EXPECT_EQ(MapFileManager::ConvertTextToHex("\xF5\x80\x80" "A"), "FFFDFFFDFFFD41");

    struct Case { const char* hex; const char* text; };
    // Lowercase digits are accepted, an odd last digit is dropped, and FF, which is not ASCII,
    // comes back as a question mark.
    const Case cases[] = {{"4D617031", "Map1"}, {"4d617031", "Map1"}, {"414", "A"}, {"", ""}, {"41FF", "A?"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapFileManager::ConverHexToText(c.hex), std::optional<std::string>(c.text)) << c.hex;
    }
    // One bad pair refuses the whole text. A blank or a sign is refused too, though common number
    // parsers would let them pass.
    for (const char* bad : {"4G", "zz41", "4 ", "-1"}) {
        EXPECT_EQ(MapFileManager::ConverHexToText(bad), std::nullopt) << bad;
    }
}

TEST_F(MapFiles, SaveAndLoadInBothForms)
{
    const MapData map = SmallMap();
    // Saving and loading must be given the same form, since the flag alone tells Load how to read
    // the file.
    for (bool encode : {false, true}) {
        const std::string path = (folder_ / (encode ? "map.hex" : "map.json")).string();
        ASSERT_TRUE(MapFileManager::Save(map, path, encode));
        std::optional<MapData> back = MapFileManager::Load<MapData>(path, encode);
        ASSERT_TRUE(back) << Logged();
        EXPECT_EQ(back->ground, map.ground);
        EXPECT_EQ(back->others, map.others);
        EXPECT_TRUE(MapFileManager::isFileExit(path));
        EXPECT_TRUE(MapFileManager::Delete(path));
        EXPECT_FALSE(MapFileManager::isFileExit(path));
    }
    EXPECT_EQ(MapFileManager::Load<MapData>((folder_ / "nothing.json").string()), std::nullopt);
    EXPECT_EQ(MapFileManager::AddPath("a/b", "c.json"), "a/b/c.json");
}

TEST_F(MapFiles, LoadFindsAShippedMapByItsCampaignPosition)
{
    WriteMap("CoreMap-00023-4", Text(SmallMap()));
    std::optional<MapData> map = MapData::Load(23, 4);
    ASSERT_TRUE(map) << Logged();
    EXPECT_EQ(map->others[5], Location(1, 1));
    // A missing map is no error: the battle falls back to another one.
    EXPECT_EQ(MapData::Load(23, 5), std::nullopt);
    // Neither the successful load nor the missing map may leave a line in the log.
    EXPECT_EQ(Logged(), "");
}

// Each case breaks a map in one way and names a piece of the message it must cause. Load has to
// return nothing and also log the map's name with that reason, so that a bad file can be found.
TEST_F(MapFiles, MapsThatCannotBePlayedAreRefusedWithTheirNameAndReason)
{
    struct Case { const char* what; std::string text; const char* reason; };
    std::vector<Case> cases;
    cases.push_back({"not JSON", "{\"boardSize\":6,", "not valid JSON"});
    cases.push_back({"not an object", "[1,2]", "not a JSON object"});
    cases.push_back({"layer of the wrong kind", "{\"boardSize\":6,\"sky\":\"none\"}", "sky is not an array"});
    // These numbers would turn into plausible ones if they were simply cut to 32 bits: 4294967296
    // is 2^32 and would become 0, and -2147483649 would wrap to 2147483647.
    cases.push_back({"number too large", "{\"boardSize\":4294967296}", "boardSize is not a 32-bit integer"});
    cases.push_back({"unsigned beyond int64", "{\"boardSize\":18446744073709551615}", "boardSize is not a 32-bit integer"});
    cases.push_back({"number too small", "{\"boardSize\":-2147483649}", "boardSize is not a 32-bit integer"});
    {
        MapData m = SmallMap();
        // A board of 6 needs 6 * 6 = 36 entries in each layer, so one less gives the 35 in the
        // message.
        m.ground.pop_back();
        cases.push_back({"short layer", Text(m), "layer ground holds 35 entries, not 36"});
    }
    {
        MapData m = SmallMap();
        m.sky.push_back(0);
        cases.push_back({"long layer", Text(m), "layer sky holds 37"});
    }
    {
        MapData m = SmallMap();
        m.others.clear();
        std::string text = Text(m);
        // Others is the last member written, so cutting at its comma and closing the brace again
        // leaves valid JSON without that member.
        text = text.substr(0, text.find(",\"others\"")) + "}";
        cases.push_back({"no others", text, "no others"});
    }
    {
        MapData m = SmallMap();
        m.others.resize(5);
        cases.push_back({"five others", Text(m), "others holds 5"});
    }
    // Refused before it is read: a map padded far beyond what any map holds.
    cases.push_back({"a file larger than any map", Text(SmallMap()) + std::string(MapFileManager::kMaxFileBytes, ' '),
                     "bytes, more than a map holds"});
    for (int size : {3, 65, 0, -2}) {
        // The layers are built with a positive size, and boardSize is overwritten afterwards, so a
        // size of 0 or -2 reaches the text without ever sizing a vector.
        MapData m(size > 0 ? size : 1);
        m.boardSize = size;
        cases.push_back({"board size", Text(m), "outside 4..64"});
    }
    // The base covers two cells each way. On a board of 6 a base at 4 would fill columns 4 and 5
    // and touch the edge, so 1 to 3 is the allowed range.
    for (Location base : {Location(0, 1), Location(1, 0), Location(4, 1), Location(1, 4)}) {
        MapData m = SmallMap();
        m.others[5] = base;
        cases.push_back({"base at the edge", Text(m), "closer than one cell to an edge"});
    }
    // Column 5 is on the board but still refused, because a spawn needs the cell beside it as
    // well; the corner spawns of SmallMap stand at 4.
    for (Location spawn : {Location(-1, 0), Location(5, 0), Location(0, 40)}) {
        MapData m = SmallMap();
        m.others[2] = spawn;
        cases.push_back({"spawn off the board", Text(m), "slot 2"});
    }

    int level = 0;
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy the search for this one.
        lines_.clear();
        WriteMap(MapData::FileName(7, level), c.text);
        EXPECT_EQ(MapData::Load(7, level), std::nullopt) << c.what;
        const std::string logged = Logged();
        EXPECT_NE(logged.find(MapData::FileName(7, level)), std::string::npos) << c.what << ": " << logged;
        EXPECT_NE(logged.find(c.reason), std::string::npos) << c.what << ": " << logged;
        ++level;
    }

    // The largest board and a base exactly one cell in are still maps.
    MapData edge = SmallMap(64);
    // 61 is the last place allowed on a board of 64: the base fills 61 and 62 and leaves 63 free.
    edge.others[5] = {61, 61};
    WriteMap("CoreMap-00008-0", Text(edge));
    EXPECT_TRUE(MapData::Load(8, 0)) << Logged();
}

TEST_F(MapFiles, EncodedTextWithABadPairIsRefused)
{
    // A complete, playable map precedes the bad pair, so the refusal shows that no part of a
    // damaged text is used.
    WriteMap("CoreMap-00009-0", MapFileManager::ConvertTextToHex(Text(SmallMap())) + "Q1");
    EXPECT_EQ(MapFileManager::LoadResources<MapData>("CoreMap-00009-0", true), std::nullopt);
    EXPECT_NE(Logged().find("CoreMap-00009-0 refused: its hexadecimal text"), std::string::npos) << Logged();

    // The same text without the extra pair loads, so the pair alone caused the refusal above.
    WriteMap("CoreMap-00009-1", MapFileManager::ConvertTextToHex(Text(SmallMap())));
    EXPECT_TRUE(MapFileManager::LoadResources<MapData>("CoreMap-00009-1", true));
}

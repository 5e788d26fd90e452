/*
 * Tests turning a map into a short text code and back. Encode yields no code for a malformed
 * record; Decode returns either a map or a refusal with a detail text, and Message words the
 * refusal in three languages. The tests cover exact round trips, code length, the reason given for
 * each kind of bad input, and codes surrounded by other text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/MapData.h"
#include "game/editor/ConstructionBoard.h"
#include "game/editor/ShareCode.h"

namespace game {
namespace {

using Refusal = ShareCode::Refusal;

MapData BuiltBoard()
{
    ConstructionBoard board;
    // Quarters 8 to 43 are cells 4 to 21, so this lays a row of 18 bricks in row 10 and one of
    // metal in row 18.
    for (int q = 8; q < 44; ++q) {
        board.Paint(Terrain::Brick, BrushSize::Whole, q, 20);
        board.Paint(Terrain::Metal, BrushSize::Whole, q, 36);
    }
    board.Paint(Terrain::Brick, BrushSize::Quarter, 3, 3); // a lone quarter brick
    board.Paint(Terrain::Sea, BrushSize::Whole, 20, 28);
    board.Paint(Terrain::Foliage, BrushSize::Whole, 30, 10);
    return board.map();
}

TEST(ShareCode, EveryCampaignMapSurvivesTheRoundTripAndATypicalCodeIsShort)
{
    std::vector<std::size_t> lengths;
    for (int index = 0; index < 140; ++index) {
        const std::optional<MapData> map = MapData::Load(index, 0);
        ASSERT_TRUE(map) << index;
        const std::optional<std::string> code = ShareCode::Encode(*map);
        ASSERT_TRUE(code) << index;
        const ShareCode::Reading reading = ShareCode::Decode(*code);
        ASSERT_TRUE(reading.map) << index << ": " << reading.detail;
        EXPECT_EQ(*reading.map, *map) << index;
        // Encoding the decoded map must give the same text again, so a map has one code for a
        // given version.
        EXPECT_EQ(ShareCode::Encode(*reading.map), code) << index;
        // The URL-safe base 64 alphabet without padding, so a code can stand in a link unescaped.
        EXPECT_EQ(code->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        lengths.push_back(code->size());
    }
    std::sort(lengths.begin(), lengths.end());
    // Once sorted, the middle entry, 70 of 140, is the median; single maps may have longer codes.
    EXPECT_LE(lengths[lengths.size() / 2], 200u) << "the median campaign map's code";
    EXPECT_LE(ShareCode::Encode(BuiltBoard())->size(), 200u);
}

TEST(ShareCode, QuarterBricksAndMovedBlocksComeBackExactly)
{
    ConstructionBoard board(BuiltBoard());
    board.MoveBase(3);
    board.MoveEnemySpawn(1, 7);
    const ShareCode::Reading reading = ShareCode::Decode(*ShareCode::Encode(board.map()));
    ASSERT_TRUE(reading.map);
    EXPECT_EQ(*reading.map, board.map());
    // Quarter (3, 3) is the top-right of cell (1, 1), hence 0x800. The moved base's ring starts at
    // column 2 and leaves this cell alone.
    EXPECT_EQ(reading.map->CodeAt(reading.map->ground, 1, 1), 0x800 | 1);
}

TEST(ShareCode, DamagedForeignOrInvalidCodesAreRefusedWithTheirReason)
{
    const std::string good = *ShareCode::Encode(BuiltBoard());
    std::string flipped = good;
    // Picks a letter that differs from the one there, so the code really changes.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string badVersionByte = good;
    // The expected reason is Damaged, not NewerVersion, so the checksum has to be tested before
    // the version is believed.
    badVersionByte[0] = badVersionByte[0] == 'A' ? 'C' : 'A'; // the version byte, under the checksum
    MapData small(20);
    small.others = {{2, 0}, {16, 0}, {0, 18}, {8, 18}, {18, 18}, {9, 2}};
    struct Case {
        const char* what;
        std::string text;
        Refusal refusal;
    };
    // The second argument of Encode writes another version under a matching checksum, which is how
    // the version check itself is reached. The 20-cell board shows that Encode accepts a size
    // which Decode then refuses as InvalidBoard.
    const std::vector<Case> cases{
        {"nothing", "", Refusal::Empty},
        {"only spaces", "  \n\t", Refusal::Empty},
        {"far too long", std::string(ShareCode::kLongestCode + 1, 'A'), Refusal::TooLong},
        {"not base 64", good.substr(0, 10) + "!" + good.substr(11), Refusal::NotACode},
        {"padding", good + "=", Refusal::NotACode},
        {"a few letters", "AAAA", Refusal::Damaged},
        {"cut short", good.substr(0, good.size() - 6), Refusal::Damaged},
        {"one character changed", flipped, Refusal::Damaged},
        {"version byte changed", badVersionByte, Refusal::Damaged},
        {"from a newer game", *ShareCode::Encode(BuiltBoard(), 2), Refusal::NewerVersion},
        {"version zero", *ShareCode::Encode(BuiltBoard(), 0), Refusal::Damaged},
        {"a board of 20 cells", *ShareCode::Encode(small), Refusal::InvalidBoard},
    };
    for (const Case& c : cases) {
        const ShareCode::Reading reading = ShareCode::Decode(c.text);
        EXPECT_FALSE(reading.map) << c.what;
        EXPECT_EQ(reading.refusal, c.refusal) << c.what << ": " << reading.detail;
        EXPECT_FALSE(reading.detail.empty()) << c.what;
        for (int language = 0; language < 3; ++language) {
            EXPECT_FALSE(ShareCode::Message(reading.refusal, language).empty()) << c.what;
        }
    }
}

TEST(ShareCode, ACodeIsFoundInsideALinkOrAmongSpaces)
{
    const std::string good = *ShareCode::Encode(BuiltBoard());
    for (const std::string& text : {"  " + good + "\n", "https://example.org/index.html#map=" + good}) {
        const ShareCode::Reading reading = ShareCode::Decode(text);
        ASSERT_TRUE(reading.map) << reading.detail;
        EXPECT_EQ(*reading.map, BuiltBoard());
    }
}

TEST(ShareCode, ARecordNoBattleTakesHasNoCode)
{
    MapData broken = BuiltBoard();
    // One cell short, so the layer no longer matches the board's size.
    broken.ground.pop_back();
    EXPECT_FALSE(ShareCode::Encode(broken));
    MapData foreign = BuiltBoard();
    // 0x1000 lies above the four quarter bits 0x100 to 0x800; a code could not carry it, so Encode
    // must refuse rather than drop it.
    foreign.ground[40] = 0x1234; // bits outside a code and its quarters
    EXPECT_FALSE(ShareCode::Encode(foreign));
}

} // namespace
} // namespace game

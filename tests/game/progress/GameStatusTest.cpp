/*
 * Checks how the shared GameStatus object loads, guards and stores progress, and how its first
 * start takes over a legacy property list. The fixture supplies an empty data folder and a new
 * engine; share() then creates the object, which reads the store at that moment. So stored values
 * or a legacy file must be in place before the share() call meant to see them, and Restart() ends
 * the old object to allow another such read. Two views of the store are compared: PlayerPrefs
 * includes pending writes, while FlushedInt opens the file anew and sees what was flushed.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/progress/AndroidPListConvertor.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/progress/ProgressChecksum.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using testing::ProgressTest;

// Adds no state to ProgressTest. It gives the plain tests a suite of their own, since GoogleTest
// does not let TEST_F and TEST_P tests share one suite.
class GameStatusTest : public ProgressTest {};

// The order must match the expected and fields arrays of the SaveBasicData test, which are walked
// with the same index: index 7 is maxLife in all three and holds 17 there.
const char* const kStoredFields[] = {"coins", "levelup", "shield", "repair", "radiation",
                                     "helper", "timeStop", "maxLife", "currentLand", "currentArea",
                                     "currentLevel", "playerLife", "helperLife", "playerTankLevel",
                                     "helperTankLevel"};

TEST_F(GameStatusTest, FirstStartWithAnEmptyStore)
{
    GameStatus& status = GameStatus::share();

    // maxLife is left out of this list because loading raises it to at least 2, even when nothing
    // is stored.
    for (int value : {status.coins, status.levelup, status.shield, status.repair, status.radiation,
                      status.helper, status.timeStop, status.currentLand, status.currentArea,
                      status.currentLevel, status.playerTankLevel, status.helperTankLevel}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(status.maxLife, 2);
    EXPECT_TRUE(status.hasRewardAd());
    EXPECT_FALSE(PlayerPrefs::HasKey("HasRewardAd")); // start-up turns reward videos on without storing it
    EXPECT_EQ(status.earnedCoins(), 0);
    // The marker and its check are already on disk when the first share() returns. A later start
    // that finds the pair intact does not count as a first one.
    EXPECT_EQ(FlushedInt("GameInitializationSetting"), ProgressChecksum::INITIALIZATION_MARKER);
    EXPECT_EQ(FlushedInt("GameInitializationSetting-check"),
              status.CalculateChecksum(ProgressChecksum::INITIALIZATION_MARKER, "GameInitializationSetting"));
    EXPECT_EQ(status.sceneObject().name(), "GameStatus");
}

// Each round saves a sound state, damages one entry behind the object's back and starts the game
// again. A value counts only if its own check fits; otherwise it reads as 0 rather than as the
// edited number.
TEST_F(GameStatusTest, GuardedValueReadsZeroWhenAnythingIsOff)
{
    struct Case {
        const char* name;
        std::function<void()> tamper;
        int expected;
    };
    // The last case borrows a sound check of the same number, 250, from shield. It still fails
    // because the key's text goes into the checksum: the letters of "coins" sum to 540, those of
    // "shield" to 633.
    const Case cases[] = {
        {"untouched", [] {}, 250},
        {"value edited", [] { PlayerPrefs::SetInt("coins", 9999); }, 0},
        {"check edited", [] { PlayerPrefs::SetInt("coins-check", PlayerPrefs::GetInt("coins-check") + 1); }, 0},
        {"check missing", [] { PlayerPrefs::DeleteKey("coins-check"); }, 0},
        {"value missing", [] { PlayerPrefs::DeleteKey("coins"); }, 0},
        {"value as text", [] { PlayerPrefs::SetString("coins", "250"); }, 0},
        {"check of another key", [] { PlayerPrefs::SetInt("coins-check", PlayerPrefs::GetInt("shield-check")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched anew in each round, because Restart() destroys the engine and the object with
        // it, so a reference from the round before would dangle.
        GameStatus& status = GameStatus::share();
        status.coins = 250;
        status.shield = 250;
        // Writes values and checks again, so whatever the previous case broke or deleted is whole
        // before the next edit.
        status.SaveBasicData();
        c.tamper();
        // Restart() reopens the store from its file, so the edit has to be flushed to be what the
        // next start reads.
        PlayerPrefs::Save();
        Restart(); // values are read once, at start-up

        EXPECT_EQ(GameStatus::share().coins, c.expected);
        // No case touches shield's own entries, so this shows that one bad value does not take its
        // neighbours down with it.
        EXPECT_EQ(GameStatus::share().shield, 250);
    }
}

TEST_F(GameStatusTest, ValuesSavedUnderAnotherDeviceNameReadAsZero)
{
    GameStatus& status = GameStatus::share();
    // The device name is reduced to a sum of its characters. This name gives 912 and the one
    // ending in "c" gives 913, so the test uses about the smallest change a name can have.
    status.CreateHashcodeSeed("PC-0123456789ab", "PC");
    status.SaveValue("coins", 250, true);
    EXPECT_EQ(status.LoadValue("coins"), 250);

    status.CreateHashcodeSeed("PC-0123456789ac", "PC");
    EXPECT_EQ(status.LoadValue("coins"), 0);
    // Without a name the model stands in, so it must tie the values as the name does.
    status.CreateHashcodeSeed("<unknown>", "PC-0123456789ab");
    EXPECT_EQ(status.LoadValue("coins"), 250);
    // With the name unknown, a different model has to break the check just as a different name
    // does.
    status.CreateHashcodeSeed("<unknown>", "Other model");
    EXPECT_EQ(status.LoadValue("coins"), 0);
}

TEST_F(GameStatusTest, FailedInitializationCheckMakesTheNextStartAFirstStart)
{
    // As after a change of device name: the marker no longer checks, so the start counts as a first one.
    GameStatus::share();
    // Only the check is damaged; the marker itself stays. This shows that the marker's presence
    // alone is not enough to skip the first-start work.
    PlayerPrefs::SetInt("GameInitializationSetting-check", 1);
    PlayerPrefs::Save();
    // The file serves as a witness: a first start deletes it, a later start leaves it alone. It is
    // placed after the first share(), which would otherwise have used it up already.
    PlaceLegacyFile("no-startup.xml.plist", AndroidPListConvertor::datapath());
    Restart();

    GameStatus::share();
    EXPECT_FALSE(AndroidPListConvertor::HasOldData());
}

// Out-of-range numbers are corrected in two ways. maxLife is raised to its floor, so -3 becomes 2,
// while a tank level outside 0 to 2 falls back to 0, so 3 becomes 0 and not 2.
TEST_F(GameStatusTest, LoadingCorrectsLivesAndCarriedTankLevels)
{
    struct Case {
        const char* key;
        int stored;
        // A pointer to member lets one loop check different fields; it is applied to the live
        // object as status.*c.field.
        int GameStatus::*field;
        int expected;
    };
    const Case cases[] = {
        {"maxLife", 1, &GameStatus::maxLife, 2},
        {"maxLife", -3, &GameStatus::maxLife, 2},
        {"maxLife", 2, &GameStatus::maxLife, 2},
        {"maxLife", 5, &GameStatus::maxLife, 5},
        {"playerTankLevel", 3, &GameStatus::playerTankLevel, 0},
        {"playerTankLevel", -1, &GameStatus::playerTankLevel, 0},
        {"playerTankLevel", 2, &GameStatus::playerTankLevel, 2},
        {"helperTankLevel", 3, &GameStatus::helperTankLevel, 0},
        {"helperTankLevel", 1, &GameStatus::helperTankLevel, 1},
    };
    GameStatus& status = GameStatus::share();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // SaveValue also writes a fitting check, so a changed result comes from the range
        // correction and not from the guard that turns damaged values into 0.
        status.SaveValue(c.key, c.stored, false);
        // Reads the store again within the same run. The value is still pending, which is enough
        // because loading goes through the same open store.
        status.LoadBasicData();
        EXPECT_EQ(status.*c.field, c.expected);
    }
}

TEST_F(GameStatusTest, SaveBasicDataWritesEveryFieldAndFlushesAndTheNextStartReadsThem)
{
    GameStatus& status = GameStatus::share();
    // Each field gets its own value, so a field stored under another field's key shows.
    const int expected[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 2, 1};
    // Same order as kStoredFields, so the i-th number goes through the i-th field to the i-th key.
    // The tank levels get 2 and 1 instead of continuing the count, since loading would reset
    // anything above 2 to 0 and spoil the second half of the test.
    int* const fields[] = {&status.coins, &status.levelup, &status.shield, &status.repair, &status.radiation,
                           &status.helper, &status.timeStop, &status.maxLife, &status.currentLand,
                           &status.currentArea, &status.currentLevel, &status.playerLife, &status.helperLife,
                           &status.playerTankLevel, &status.helperTankLevel};
    for (size_t i = 0; i < std::size(fields); ++i) {
        *fields[i] = expected[i];
    }
    status.SaveBasicData();

    for (size_t i = 0; i < std::size(kStoredFields); ++i) {
        const char* key = kStoredFields[i];
        SCOPED_TRACE(key);
        // The test makes no Save() call of its own, so finding the number in the file shows that
        // SaveBasicData flushes.
        EXPECT_EQ(FlushedInt(key), expected[i]);
        EXPECT_EQ(FlushedInt(std::string(key) + "-check"), status.CalculateChecksum(expected[i], key));
    }
    // From here on status and the pointers in fields refer to a destroyed object; the checks below
    // use the new one.
    Restart();
    GameStatus& again = GameStatus::share();
    EXPECT_EQ(again.coins, 10);
    EXPECT_EQ(again.timeStop, 16);
    EXPECT_EQ(again.helperLife, 22);
    EXPECT_EQ(again.playerTankLevel, 2);
    EXPECT_EQ(again.helperTankLevel, 1);
}

// A write without the immediate flag stays pending in memory until something flushes the store.
// CoinsSaved and a star saved with the flag set have to reach the file themselves.
TEST_F(GameStatusTest, OnlyImmediateWritesAreFlushed)
{
    GameStatus& status = GameStatus::share();
    status.SaveValue("levelup", 3, false);
    status.SaveLastLandArea(1, 0, 4);
    status.SaveLandCompletePercentage(1, 0, 20);
    status.SaveStarAtLandArea(2, 1, 0, 0, false);
    // An absent key gives nullopt, which is told apart from a flushed 0.
    EXPECT_EQ(FlushedInt("levelup"), std::nullopt);
    EXPECT_EQ(FlushedInt("LandLevel-0-1"), std::nullopt);
    EXPECT_EQ(FlushedInt("LandCompletedPercentage-0-1"), std::nullopt);
    EXPECT_EQ(FlushedInt("LandStar-0-1-0"), std::nullopt);
    EXPECT_EQ(status.LoadValue("levelup"), 3); // the store's pending state already reads back

    status.coins = 75;
    // Stores the current coins together with their check and flushes, without the other fields
    // having to be saved through SaveBasicData.
    status.CoinsSaved();
    EXPECT_EQ(FlushedInt("coins"), 75);
    EXPECT_TRUE(FlushedInt("coins-check").has_value());

    // Area 1 has not been written before, so its key in the file can only come from this call.
    status.SaveStarAtLandArea(3, 1, 1, 0, true);
    EXPECT_EQ(FlushedInt("LandStar-0-1-1"), 3);
}

// The methods take the land before the difficulty, but the keys are built the other way round:
// SaveLastLandArea(4, 2, 3) stores 3 for land 4 at difficulty 2 under "LandLevel-2-4". The numbers
// within a case all differ, so swapped arguments show up.
TEST_F(GameStatusTest, ProgressKeysNameTheDifficultyFirst)
{
    struct Case {
        const char* name;
        std::function<void(GameStatus&)> save;
        std::function<int(const GameStatus&)> load;
        const char* key;
        int value;
    };
    const Case cases[] = {
        {"frontier area", [](GameStatus& s) { s.SaveLastLandArea(4, 2, 3); },
         [](const GameStatus& s) { return s.LoadLastLandArea(4, 2); }, "LandLevel-2-4", 3},
        {"stars", [](GameStatus& s) { s.SaveStarAtLandArea(2, 5, 7, 1, false); },
         [](const GameStatus& s) { return s.LoadStarAtLandArea(5, 7, 1); }, "LandStar-1-5-7", 2},
        {"percentage", [](GameStatus& s) { s.SaveLandCompletePercentage(11, 3, 64); },
         [](const GameStatus& s) { return s.LoadLandCompletePercentage(11, 3); }, "LandCompletedPercentage-3-11", 64},
    };
    GameStatus& status = GameStatus::share();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.save(status);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.value);
        // The check is computed over the whole composed key, so a number copied to another land or
        // difficulty brings along a check made for a different text.
        EXPECT_EQ(PlayerPrefs::GetInt(std::string(c.key) + "-check"), status.CalculateChecksum(c.value, c.key));
        EXPECT_EQ(c.load(status), c.value);
    }
    EXPECT_EQ(status.LoadLastLandArea(2, 4), 0); // the other order is another key
}

// A completed area scores 2 with no star and 5 with three, so ten areas can reach 50. One area
// without a star gives 2 of 50, or 4 percent; all ten without stars give 20 of 50, or 40 percent.
TEST_F(GameStatusTest, LandPercentageSumsTheAreaScores)
{
    struct Case {
        const char* name;
        std::function<void(GameStatus&)> complete;
        int expected;
    };
    // The inner lambda captures stars by value because it is called long after allAreas has
    // returned.
    const auto allAreas = [](int stars) {
        return [stars](GameStatus& s) {
            for (int area = 0; area < 10; ++area) {
                s.SaveStarAtLandArea(stars, 3, area, 1, false);
            }
        };
    };
    const Case cases[] = {
        {"nothing completed", [](GameStatus&) {}, 0},
        {"one area, no star", [](GameStatus& s) { s.SaveStarAtLandArea(0, 3, 0, 1, false); }, 4},
        {"one area, three stars", [](GameStatus& s) { s.SaveStarAtLandArea(3, 3, 9, 1, false); }, 10},
        {"every area, three stars", allAreas(3), 100},
        {"every area, no star", allAreas(0), 40},
        {"other difficulty and land", [](GameStatus& s) {
             // These two entries each differ from the queried land 3 at difficulty 1 in one part,
             // the first in difficulty and the second in land, so neither may count.
             s.SaveStarAtLandArea(3, 3, 0, 0, false);
             s.SaveStarAtLandArea(3, 4, 0, 1, false);
         }, 0},
        // A tampered star still marks the area completed: its stars read as 0.
        {"tampered stars", [](GameStatus& s) {
             s.SaveStarAtLandArea(3, 3, 0, 1, false);
             // Changes the number without renewing its check. The key still exists, so the area
             // keeps its 2 points for completion but loses its stars: 2 of 50 gives 4, not the 10
             // of three stars.
             PlayerPrefs::SetInt("LandStar-1-3-0", 2);
         }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStatus& status = GameStatus::share();
        // The cases share one GameStatus and one store, so stars left over from the previous case
        // would add to the sum.
        status.DeleteSavedPreference();
        c.complete(status);
        EXPECT_EQ(status.CalculateLandCompletePercentage(3, 1), c.expected);
        // The calculation also stores its result; no case saves a percentage itself, so a non-zero
        // value read here was written by the call above.
        EXPECT_EQ(status.LoadLandCompletePercentage(3, 1), c.expected);
    }
}

// The score tells an area completed without a star (2) from one not yet completed (0). The star
// count alone cannot, as it is 0 for both.
TEST_F(GameStatusTest, AreaScoreIsZeroOnlyForAnAreaNeverCompleted)
{
    GameStatus& status = GameStatus::share();
    status.SaveStarAtLandArea(0, 2, 1, 0, false);
    status.SaveStarAtLandArea(3, 2, 2, 0, false);
    EXPECT_EQ(status.LoadLandAreaScore(2, 1, 0), 2);
    EXPECT_EQ(status.LoadLandAreaScore(2, 2, 0), 5);
    EXPECT_EQ(status.LoadLandAreaScore(2, 3, 0), 0);
    EXPECT_EQ(status.LoadStarAtLandArea(2, 3, 0), 0);
}

// Sum needs no object, engine or store, hence a plain TEST. It stops at the ends of the int range
// instead of overflowing, which would be undefined for signed numbers.
TEST(GameStatusSum, SumsOfGuardedValuesHoldAtTheEndsOfTheRange)
{
    constexpr int kTop = std::numeric_limits<int>::max();
    constexpr int kBottom = std::numeric_limits<int>::min();
    struct Case {
        int value, added, sum;
    };
    // The lowest int plus 2 and minus 5 would end 3 below the range, so it stays at the bottom.
    // The top plus the bottom is -1, which fits and must come out exact although both inputs are
    // extremes.
    for (const Case& c : {Case{2, 5, 7}, Case{kTop, 7, kTop}, Case{kTop - 1, 1, kTop}, Case{kTop, -1, kTop - 1},
                          Case{kBottom, -1, kBottom}, Case{kBottom + 2, -5, kBottom}, Case{kTop, kBottom, -1}}) {
        EXPECT_EQ(GameStatus::Sum(c.value, c.added), c.sum) << c.value << " + " << c.added;
    }
}

TEST_F(GameStatusTest, EnemyCountFollowsTheDifficulty)
{
    const int expected[] = {3, 4, 6, 8, 2, 3}; // normal, hard, very hard, crazy, easy, a stored 5
    for (int difficulty = 0; difficulty <= 5; ++difficulty) {
        SCOPED_TRACE(difficulty);
        // Ends the objects of the previous round, so GameControl is created again and picks up the
        // difficulty set on the next line.
        Restart();
        PlayerPrefs::SetInt("GameDifficulty", difficulty); // 5 only ever comes from the store
        ASSERT_EQ(GameControl::share().difficulty(), difficulty == 5 ? 0 : difficulty) << "a stored 5 plays as normal";
        EXPECT_EQ(GameStatus::share().numberOfEnemy(), expected[difficulty]);
    }
}

// The flag is written through at once when set, but a start does not go by the stored value:
// reward videos come back on whatever the file says.
TEST_F(GameStatusTest, RewardVideoFlagIsStoredAtOnceAndOnAgainAtTheNextStart)
{
    GameStatus& status = GameStatus::share();
    status.SetHasRewardAd(false);
    EXPECT_FALSE(status.hasRewardAd());
    EXPECT_EQ(FlushedInt("HasRewardAd"), 0);
    status.SetHasRewardAd(true);
    // "On" is stored as a marker number rather than 1, and it must differ from the initialization
    // marker.
    EXPECT_EQ(FlushedInt("HasRewardAd"), ProgressChecksum::REWARD_AD_MARKER);
    EXPECT_NE(ProgressChecksum::REWARD_AD_MARKER, ProgressChecksum::INITIALIZATION_MARKER);

    status.SetHasRewardAd(false);
    status.LoadGameData(); // turns them back on, and stores that at once
    EXPECT_TRUE(status.hasRewardAd());
    EXPECT_EQ(FlushedInt("HasRewardAd"), ProgressChecksum::REWARD_AD_MARKER);

    status.SetHasRewardAd(false);
    // The file holds 0 at this point, so the true below cannot have come from it.
    Restart();
    EXPECT_TRUE(GameStatus::share().hasRewardAd());
}

TEST_F(GameStatusTest, ShareSurvivesSceneLoadsUntilDestory)
{
    GameStatus& first = GameStatus::share();
    // Setup() on an existing instance returns that instance instead of making a second one.
    EXPECT_EQ(&GameStatus::Setup(), &first);
    engine::SceneManager::Register("ProgressNextScene", [] { engine::CreateObject("SceneContent"); });
    engine::SceneManager::LoadScene("ProgressNextScene");
    // Gives the requested scene change frames to take place in before the object is looked up
    // again.
    engine::HeadlessRunner(*gameEngine).Run(2);
    EXPECT_EQ(&GameStatus::share(), &first);
    EXPECT_EQ(engine::FindObject("GameStatus"), &first.sceneObject());

    first.coins = 30;
    // The shared pointer is cleared at once, but the object itself lives until the frame ends.
    // Both objects therefore exist at the address comparison below, and the second cannot have
    // reused the first one's memory.
    first.Destory();
    EXPECT_FALSE(GameStatus::hasShare());
    GameStatus& second = GameStatus::share();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.coins, 0); // never saved
    engine::HeadlessRunner(*gameEngine).Run(1); // the old object goes at the end of the frame
    // The late end of the old object must not clear the pointer that by now belongs to its
    // successor.
    EXPECT_EQ(&GameStatus::share(), &second);
}

TEST_F(GameStatusTest, SecondInitialKeepsTheSameSeed)
{
    GameStatus& status = GameStatus::share();
    status.coins = 42;
    status.SaveBasicData();
    // Runs the start-up work on an object already in use. Were the seed to come out differently,
    // the saved 42 would fail its check and read as 0.
    status.Initial();
    EXPECT_EQ(status.coins, 42);
}

// ---- Taking over the earlier edition's values ------------------------------------------------------

struct LegacyCase {
    const char* fixture;
    // The amount expected after the start. 0 together with takesOver means that the coins entry
    // was refused while the rest of the file was still taken.
    int coins;
    bool takesOver; ///< the stock of power-ups comes across too
    bool unreadable = false; ///< kept aside, unread, rather than deleted
};

// Reads a whole file unchanged, line ends and blanks included. A file that cannot be opened gives
// an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest finds this by its name and namespace and uses it in failure messages; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const LegacyCase& c, std::ostream* out)
{
    *out << c.fixture;
}

class GameStatusLegacyTest : public ProgressTest, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(GameStatusLegacyTest, FirstStartTakesOverWhatItCanDeletesWhatItReadAndKeepsWhatItCouldNot)
{
    const LegacyCase& c = GetParam();
    const std::string path = AndroidPListConvertor::datapath();
    PlaceLegacyFile(c.fixture, path);
    // Taken before share(), because the start deletes the file or moves it aside.
    const auto bytes = ReadBytes(path);

    GameStatus& status = GameStatus::share();

    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::exists(path + ".unreadable-1"), c.unreadable);
    if (c.unreadable) {
        EXPECT_EQ(ReadBytes(path + ".unreadable-1"), bytes) << "kept as it was";
    }
    EXPECT_EQ(status.coins, c.coins);
    EXPECT_EQ(status.timeStop, c.takesOver ? 6 : 0);
    EXPECT_EQ(status.levelup, c.takesOver ? 1 : 0);
    // This key marks a completed take-over. It stays absent when the file was unreadable or had
    // nothing to take.
    EXPECT_EQ(PlayerPrefs::HasKey("GravelmarkGameHash"), c.takesOver);
    if (c.takesOver) {
        EXPECT_EQ(PlayerPrefs::GetString("GravelmarkGameHash"), "XYZ");
        // The legacy file is already gone, so the values must be on disk by now or a crash would
        // lose them.
        EXPECT_EQ(FlushedInt("coins"), c.coins);
        EXPECT_EQ(FlushedInt("shield"), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, GameStatusLegacyTest,
                         ::testing::Values(LegacyCase{"legacy-int.xml.plist", 250, true},
                                           LegacyCase{"legacy-int.bin.plist", 250, true},
                                           LegacyCase{"coins-text.xml.plist", 250, true},
                                           LegacyCase{"coins-text.bin.plist", 250, true},
                                           LegacyCase{"coins-text-real.xml.plist", 0, true},
                                           LegacyCase{"coins-text-real.bin.plist", 0, true},
                                           LegacyCase{"coins-real.xml.plist", 0, true},
                                           LegacyCase{"coins-real.bin.plist", 0, true},
                                           LegacyCase{"coins-huge.xml.plist", 0, true},
                                           LegacyCase{"coins-huge.bin.plist", 0, true},
                                           LegacyCase{"coins-text-nul.bin.plist", 0, true},
                                           LegacyCase{"no-startup.xml.plist", 0, false},
                                           LegacyCase{"no-startup.bin.plist", 0, false},
                                           LegacyCase{"top-array.xml.plist", 0, false, true},
                                           LegacyCase{"top-array.bin.plist", 0, false, true},
                                           LegacyCase{"not-a-plist.plist", 0, false, true}),
                         [](const ::testing::TestParamInfo<LegacyCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "legacy-int.xml.plist" becomes "legacy_int_xml_plist". The cast
                             // keeps negative char values away from isalnum, where they are
                             // undefined.
                             std::string name;
                             for (const char* p = info.param.fixture; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST_F(GameStatusTest, LegacyValuesAreTakenOverOnlyOnce)
{
    // Already taken over once (the marker key exists): the file is deleted, its values ignored.
    PlayerPrefs::SetString("GravelmarkGameHash", "XYZ");
    PlayerPrefs::Save();
    PlaceLegacyFile("legacy-int.bin.plist", AndroidPListConvertor::datapath());
    GameStatus& status = GameStatus::share();
    EXPECT_EQ(status.coins, 0);
    EXPECT_FALSE(AndroidPListConvertor::HasOldData());

    // A later start leaves a file alone altogether.
    PlaceLegacyFile("legacy-int.bin.plist", AndroidPListConvertor::datapath());
    // The earlier start stored a valid initialization pair, so this one is no first start and does
    // not look at the file.
    Restart();
    EXPECT_EQ(GameStatus::share().coins, 0);
    EXPECT_TRUE(AndroidPListConvertor::HasOldData());
}

TEST_F(GameStatusTest, ATextWithANulInsideIsNoIntegerAndDoesNotStopTheGame)
{
    // Stored as UTF-16, the text "é" followed by a NUL once stopped the game at its first start.
    PlaceLegacyFile("coins-utf16-nul.bin.plist", AndroidPListConvertor::datapath());
    GameStatus& status = GameStatus::share();
    EXPECT_EQ(status.coins, 0);
    // The take-over still runs to its end; only the coins entry is refused.
    EXPECT_TRUE(PlayerPrefs::HasKey("GravelmarkGameHash"));
    EXPECT_FALSE(AndroidPListConvertor::HasOldData());
}

TEST_F(GameStatusTest, AStartStoppedInsideTheTakeOverTakesItOverAtTheNextStart)
{
    PlaceLegacyFile("legacy-int.bin.plist", AndroidPListConvertor::datapath());
    // The child works on its own copy of the memory but on the same data folder. The parent has
    // not called share() yet, so it later performs a real first start on what the child left
    // behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game is killed the moment it starts reading the earlier file.
        engine::Log::SetSink([](engine::LogLevel, std::string_view line) {
            if (line.find("looking for earlier progress") != std::string_view::npos) {
                ::_exit(0);
            }
        });
        GameStatus::share();
        ::_exit(3); // the take-over was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 0 means the child stopped at the awaited log line; 3 means the line did not
    // appear, and the rest of the test would prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    GameStatus& restarted = GameStatus::share();
    EXPECT_EQ(restarted.coins, 250);
    EXPECT_EQ(restarted.timeStop, 6);
    EXPECT_FALSE(AndroidPListConvertor::HasOldData());
}

/// A property list of the earlier edition holding a complete save and a filler text of `fillerBytes`.
std::string LargeLegacyFile(size_t fillerBytes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "<key>Startup</key><integer>1</integer>\n<key>coins</key><integer>250</integer>\n"
           "<key>filler</key><string>" +
           std::string(fillerBytes, 'x') + "</string>\n</dict>\n</plist>\n";
}

TEST_F(GameStatusTest, LegacyFilesAreReadUpToAFarBoundAndKeptUnreadPastIt)
{
    const std::string path = AndroidPListConvertor::datapath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    platform_test::WriteFile(path, LargeLegacyFile(5u * 1024u * 1024u));
    EXPECT_EQ(GameStatus::share().coins, 250) << "a 5 MiB file is still the earlier edition's";
    EXPECT_FALSE(AndroidPListConvertor::HasOldData());

    // Removing the object and the whole store, initialization marker included, makes the next
    // share() a first start again. Otherwise the second file would be left alone for that reason
    // and not for its size.
    GameStatus::share().Destory();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    platform_test::WriteFile(path, LargeLegacyFile(1000));
    // One byte past the bound is the smallest size to be refused. The front of the file is still a
    // complete save with 250 coins, so reading it regardless of size could show below.
    std::filesystem::resize_file(path, AndroidPListConvertor::kLargestReadBytes + 1); // sparse: no disk used
    platform_test::LogCapture log;
    EXPECT_EQ(GameStatus::share().coins, 0);
    // Unlike an unreadable file, one past the bound stays under its own name and is not moved
    // aside.
    EXPECT_TRUE(AndroidPListConvertor::HasOldData()) << "a file past the bound is kept";
    EXPECT_TRUE(log.Contains("too large to read"));
}

TEST_F(GameStatusTest, AFolderAtTheLegacyPathIsNeitherReadNorDeleted)
{
    std::filesystem::create_directories(AndroidPListConvertor::datapath());
    EXPECT_FALSE(AndroidPListConvertor::HasOldData());
    EXPECT_EQ(GameStatus::share().coins, 0);
    // Called directly, since the folder is empty and a plain remove would delete it.
    AndroidPListConvertor::RemoveOldData();
    EXPECT_TRUE(std::filesystem::is_directory(AndroidPListConvertor::datapath()));
}

} // namespace
} // namespace game

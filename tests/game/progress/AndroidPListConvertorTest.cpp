/*
 * Checks how progress is read from a legacy property list: where the file is looked for, how its
 * values become integers, and what an unreadable file leaves behind. StartLoad gives a loader for
 * the file in the data folder or null when there is none, while LoadPlist takes any path and is
 * used here with fixtures. After a failed load no key exists and values read as 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "game/progress/AndroidPListConvertor.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

using testing::ProgressTest;
using Loader = AndroidPListConvertor::PListLoader;

// Without the environment variable the path is relative, so the tests must then be started from
// the folder that holds tests/data.
std::string Fixture(const std::string& name)
{
    const char* root = std::getenv("TANKBATTLE_TEST_DATA");
    return std::string(root ? root : "tests/data") + "/progress/" + name;
}

class AndroidPListConvertorTest : public ProgressTest {};

TEST_F(AndroidPListConvertorTest, LegacyFileIsLookedForInsideTheDataFolder)
{
    EXPECT_EQ(AndroidPListConvertor::datapath(),
              dataFolder.string() + "/files/Library/Preferences/com.brackenfold.tankbattle.plist");
    EXPECT_FALSE(AndroidPListConvertor::HasOldData());
    EXPECT_EQ(AndroidPListConvertor::StartLoad(), nullptr);
    AndroidPListConvertor::RemoveOldData(); // nothing there: nothing happens

    PlaceLegacyFile("legacy-int.xml.plist", AndroidPListConvertor::datapath());
    EXPECT_TRUE(AndroidPListConvertor::HasOldData());
    auto loader = AndroidPListConvertor::StartLoad();
    // Stops the test here on null, since the next line uses the loader.
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetValue("coins"), 250);
    AndroidPListConvertor::RemoveOldData();
    EXPECT_FALSE(AndroidPListConvertor::HasOldData());
}

TEST_F(AndroidPListConvertorTest, ValuesReadAsDecimalIntegersOrZero)
{
    struct Case {
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"coins", 250}, {"timeStop", 6}, {"negative", -5}, {"plus", 7}, {"padded", 42},
        {"flag", 0},    // a boolean
        {"huge", 0},    // beyond 32 bits
        {"word", 0},    {"missing", 0},
    };
    // The XML and binary files hold the same entries, so one table serves both readers.
    for (const char* file : {"legacy-int.xml.plist", "legacy-int.bin.plist"}) {
        Loader loader;
        ASSERT_TRUE(loader.LoadPlist(Fixture(file))) << file;
        EXPECT_TRUE(loader.ValueExist("Startup"));
        // GetValue gives 0 for a missing key as well as for an unusable value, so ValueExist is
        // the way to tell whether a key is there.
        EXPECT_FALSE(loader.ValueExist("missing"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + " " + c.key);
            EXPECT_EQ(loader.GetValue(c.key), c.expected);
        }
    }
}

TEST_F(AndroidPListConvertorTest, UnreadableFilesGiveNoDictionary)
{
    const std::string empty = (dataFolder / "empty.plist").string();
    std::filesystem::copy_file(Fixture("not-a-plist.plist"), empty);
    // Any existing file would do for the copy; cut to 0 bytes, it becomes the empty file.
    std::filesystem::resize_file(empty, 0);
    // A binary file cut in the middle: the reader must fail cleanly, not read past the end.
    const std::string cut = (dataFolder / "cut.plist").string();
    std::filesystem::copy_file(Fixture("legacy-int.bin.plist"), cut);
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    // Besides damaged files, the list has well-formed ones whose top level is an array, a path
    // with no file, and a folder.
    for (const std::string& path : {Fixture("not-a-plist.plist"), Fixture("top-array.xml.plist"),
                                    Fixture("top-array.bin.plist"), Fixture("absent.plist"), empty, cut,
                                    dataFolder.string()}) {
        SCOPED_TRACE(path);
        // A new loader for each path, so nothing from an earlier one can hide a failure.
        Loader loader;
        EXPECT_FALSE(loader.LoadPlist(path));
        EXPECT_FALSE(loader.ValueExist("Startup"));
        EXPECT_EQ(loader.GetValue("coins"), 0);
    }
}

TEST_F(AndroidPListConvertorTest, FailedReloadDropsTheEarlierDictionary)
{
    Loader loader;
    ASSERT_TRUE(loader.LoadPlist(Fixture("legacy-int.bin.plist")));
    // If the failed load kept the old dictionary, values of the first file would pass for those of
    // the second.
    EXPECT_FALSE(loader.LoadPlist(Fixture("not-a-plist.plist")));
    EXPECT_FALSE(loader.ValueExist("coins"));
}

} // namespace
} // namespace game

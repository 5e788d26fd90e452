// The command line: what each kind of option takes, the platform's "--name=value" form, and the options
// that only make sense together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/CommandLine.h"

namespace {

// The parser gets pointers into these strings, which die on return, so nothing a caller reads from
// the result may still point into them. Taking the words by value gives writable copies, as the
// char* array needs.
std::optional<game::LaunchOptions> Parse(std::vector<std::string> words)
{
    // The program's name fills slot 0, as in main, so {"--land", "14"} arrives with a count of 3.
    // It has to go in before the pointers are gathered: a later insertion could move the strings
    // and leave the pointers dangling.
    words.insert(words.begin(), "tankbattle");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return game::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// The name becomes the end of the test's name, so it must be unique in the table and hold only
// characters GoogleTest accepts there.
struct Refused {
    const char* name;
    std::vector<std::string> words;
};

void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class RefusedOptions : public ::testing::TestWithParam<Refused> {};

// A refusal is an empty optional and carries no reason here, so a row proves its rule only if
// nothing else in it is wrong.
TEST_P(RefusedOptions, AreRefused) { EXPECT_FALSE(Parse(GetParam().words).has_value()); }

// The equals form is for the platform's options: --frames=5 is refused here, while --data=/tmp/x
// is accepted in the test below.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedOptions,
    ::testing::Values(Refused{"Unknown", {"--fly"}}, Refused{"ValueMissing", {"--land"}},
                      Refused{"LandOutOfRange", {"--land", "14"}}, Refused{"AreaNotANumber", {"--land", "1", "--area", "x"}},
                      Refused{"FramesZero", {"--frames", "0"}}, Refused{"EqualsFormForAGameOption", {"--frames=5"}},
                      Refused{"SwitchWithAValue", {"--headless=1"}}, Refused{"SeedWithoutABattle", {"--seed", "3"}},
                      Refused{"AutoplayWithoutABattle", {"--headless", "--autoplay"}},
                      // Options that would do nothing in the mode asked for
                      Refused{"AreaWithoutLand", {"--headless", "--area", "3"}},
                      Refused{"MapWithoutRecord", {"--map", "CoreMap-00012-0"}},
                      Refused{"FramesWithHeadlessAutoplay",
                              {"--headless", "--land", "0", "--area", "0", "--autoplay", "--frames", "5"}},
                      Refused{"ScreenshotWithHeadlessAutoplay",
                              {"--headless", "--land", "0", "--area", "0", "--autoplay", "--screenshot", "a.png"}},
                      Refused{"TwoRunsAtOnce", {"--headless", "--tour", "out", "--replay", "a.replay"}},
                      Refused{"FramesWithATour", {"--headless", "--tour", "out", "--frames", "5"}},
                      Refused{"ABattleWithAReplay", {"--replay", "a.replay", "--land", "2", "--area", "1"}},
                      Refused{"AScreenshotWithTheGallery", {"--gallery", "g.png", "--screenshot", "s.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, ReadsABattleAndThePlatformsOptionsInBothForms)
{
    // --data= and --font= take the joined form, --assets the separate one. The paths themselves
    // are not compared, only ownData.
    const auto options = Parse({"--headless", "--land", "3", "--area", "5", "--seed", "123456", "--autoplay",
                                "--two-players", "--difficulty", "2", "--data=/tmp/x", "--assets", "/a", "--font=f.ttf"});
    ASSERT_TRUE(options.has_value());
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->battle());
    EXPECT_EQ(options->land, 3);
    EXPECT_EQ(options->area, 5);
    EXPECT_EQ(options->seed, 123456u);
    EXPECT_EQ(options->difficulty, 2);
    EXPECT_TRUE(options->autoplay);
    EXPECT_TRUE(options->twoPlayers);
    EXPECT_TRUE(options->ownData);
}

TEST(CommandLine, ARecordingTakesTheMapDifficultyAndSeed)
{
    // The table refuses --seed without a battle, but with --record it is accepted, and the values
    // are read from the recording's own fields.
    const auto options = Parse({"--record", "out.replay", "--map", "CoreMap-00012-0", "--difficulty", "3", "--seed", "9"});
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->record, "out.replay");
    EXPECT_EQ(options->recording.mapName, "CoreMap-00012-0");
    EXPECT_EQ(options->recording.difficulty, 3);
    EXPECT_EQ(options->recording.seed, 9u);
}

TEST(CommandLine, TheUsageListsEveryOptionOfTheTable)
{
    const std::string usage = game::CommandLine::Usage();
    for (const game::CommandLine::Option& option : game::CommandLine::Options()) {
        // -h is exempt from the check. An option that takes a value must be followed by a space in
        // the usage, so its name run together with other text does not count.
        if (option.name != "-h") {
            EXPECT_NE(usage.find(std::string(option.name) + (option.value.empty() ? "" : " ")), std::string::npos)
                << option.name;
        }
    }
}

} // namespace

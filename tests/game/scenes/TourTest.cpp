// The tour: every page starts from settings of its own, and changing folders between pages is no loss of
// the store the game is told of.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/Tour.h"

namespace game {
namespace {

TEST(TourTest, EveryPageStartsWithSettingsOfItsOwnAndNoStoreIsLost)
{
    std::vector<std::string> lines;
    engine::Log::SetSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Each page leaves a change unsaved and looks for the last page's.
    int pages = 0;
    int inherited = 0;
    Tour::AddPage({"mark", std::string(SceneBuilders::kStartupScene),
                   [] { engine::PlayerPrefs::SetInt("tour mark", 1); }, 1, false,
                   [&] {
                       ++pages;
                       inherited += engine::PlayerPrefs::HasKey("tour mark") ? 1 : 0;
                   }});
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tour-test-" + std::to_string(::getpid()));
    const int written = Tour::Run(folder.string());
    engine::Log::SetSink({});
    std::filesystem::remove_all(folder);

    EXPECT_EQ(written, pages);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(inherited, 0) << "a page saw the settings of the one before";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("deleted or replaced"), std::string::npos) << line;
    }
}

} // namespace
} // namespace game

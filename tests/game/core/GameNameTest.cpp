// The game's name comes from its configuration: the window and title screen read it there, and the files
// that cannot read it (the desktop entry, the README, the web page) carry the same name in every language
// they show. The invitation keeps its own configured title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/core/GameConfig.h"

namespace {

std::string SourceFile(const std::string& relative)
{
    const char* data = std::getenv("TANKBATTLE_TEST_DATA");
    if (data == nullptr) {
        ADD_FAILURE() << "TANKBATTLE_TEST_DATA is not set";
        return {};
    }
    std::ifstream file(std::filesystem::path(data).parent_path().parent_path() / relative);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(GameName, TheFilesThatShowTheNameCarryTheConfiguredOne)
{
    ASSERT_TRUE(game::GameConfig::Reload());
    const std::string& english = game::GameConfig::gameName(0);
    ASSERT_FALSE(english.empty());
    EXPECT_NE(english, game::GameConfig::gameTitle()) << "the invitation's title is configured on its own";

    const std::string desktop = SourceFile("game/desktop/tankbattle.desktop");
    EXPECT_NE(desktop.find("\nName=" + english + "\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nName[zh_TW]=" + game::GameConfig::gameName(1) + "\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nName[zh_CN]=" + game::GameConfig::gameName(2) + "\n"), std::string::npos);
    EXPECT_TRUE(SourceFile("README.md").starts_with("# " + english + "\n"));
    EXPECT_NE(SourceFile("web/page/index.html").find("<title>" + english + "</title>"), std::string::npos);
    EXPECT_NE(SourceFile("web/page/manifest.webmanifest").find("\"name\": \"" + english + "\""), std::string::npos);
}

TEST(GameName, AnUnknownLanguageReadsTheEnglishName)
{
    ASSERT_TRUE(game::GameConfig::Reload());
    EXPECT_EQ(game::GameConfig::gameName(7), game::GameConfig::gameName(0));
    EXPECT_NE(game::GameConfig::gameName(1), game::GameConfig::gameName(0));
}

} // namespace

// The ready count-down: where the battle is in each language, then 3, 2 and 1 at whole seconds, with a
// tick each when sound is on and silently when it is off.
#include <gtest/gtest.h>

#include "BattleMenuFixture.h"
#include "game/device/DeviceTestSupport.h"
#include "engine/ui/UILabel.h"
#include "game/battle_scene/menu/GameStartupMenu.h"
#include "game/battlefield/SoundManager.h"

namespace {

using game::testing::BattleMenuTest;

// Area and level are counted from zero, the expected texts from one. The level line is empty for a
// land with a single level.
struct PositionCase {
    int language;
    int land;
    int area;
    int level;
    const char* position;
    const char* level_line;
    const char* ready;
};

class StartupTexts : public BattleMenuTest, public ::testing::WithParamInterface<PositionCase> {};

// Everything is read right after Show: the number label is still empty and count holds 3, because
// the first number appears a full second later.
TEST_P(StartupTexts, ThePositionAndLevelAreShownCountedFromOne)
{
    const PositionCase& c = GetParam();
    control->SaveGameLanguage(c.language);
    status->currentLand = c.land;
    status->currentArea = c.area;
    status->currentLevel = c.level;
    auto* menu = game::GameStartupMenu::Create(kit, rootObject);
    menu->Show();
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(menu->label[0]->text(), c.position);
    EXPECT_EQ(menu->label[1]->text(), c.level_line);
    EXPECT_EQ(menu->label[2]->text(), c.ready);
    EXPECT_EQ(menu->label[3]->text(), "");
    EXPECT_EQ(menu->count, 3);
}

// Area 9 at level 2 of land 90 gives 90 - 10 and Level 3 / 3. Language 7 is outside the three
// translated ones and must fall back to the English texts.
INSTANTIATE_TEST_SUITE_P(Positions, StartupTexts,
                         ::testing::Values(PositionCase{0, 3, 4, 0, "Area 3 - 5", "", "Ready!"},
                                           PositionCase{0, 55, 0, 1, "Area 55 - 1", "Level 2 / 2", "Ready!"},
                                           PositionCase{0, 90, 9, 2, "Area 90 - 10", "Level 3 / 3", "Ready!"},
                                           PositionCase{1, 95, 2, 0, "地區 95 - 3", "階段 1 / 3", "準備!"},
                                           PositionCase{2, 60, 2, 0, "地区 60 - 3", "阶段 1 / 2", "准备!"},
                                           PositionCase{7, 0, 0, 0, "Area 0 - 1", "", "Ready!"}),
                         [](const auto& info) {
                             return "Language" + std::to_string(info.param.language) + "Land" +
                                    std::to_string(info.param.land);
                         });

// The parameter is the sound setting; the numbers must come at the same moments with it on or off.
class StartupCountDown : public BattleMenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartupCountDown, CountsThreeTwoOneAtWholeSecondsTickingOnlyWithSound)
{
    const bool soundOn = GetParam();
    // The setting is made before the menu exists, and the menu's hasSound is expected to match it.
    control->SetIsSoundOn(soundOn);
    // A sound manager without pictures of sound: each tick it is asked for shows as a log line.
    engine::CreateObject("Sound Manager")->AddComponent<game::SoundManager>();
    // The new sound manager gets a frame of its own before the log is opened and the menu is
    // created, which keeps its start apart from the ticks being counted.
    runner->Run(1);
    game::testing::LogLines log;

    auto* menu = game::GameStartupMenu::Create(kit, rootObject);
    menu->Show();
    std::vector<std::string> shown;
    for (int frame = 1; frame <= 4 * 60; ++frame) {
        runner->Run(1);
        // Samples frames 59 and 60, 119 and 120 and so on, eight in total. The pair around a
        // second catches a number that comes a frame early as well as one that comes late.
        if (frame % 60 == 59 || frame % 60 == 0) {
            shown.push_back(menu->label[3]->text());
        }
    }
    // Just before and at each whole second.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "3", "3", "2", "2", "1", "1", "1"}));
    EXPECT_EQ(menu->count, 0);
    EXPECT_EQ(menu->hasSound, soundOn);
    // With no sound loaded, a requested tick leaves one log line. Three numbers make three lines,
    // and the fourth second adds none.
    EXPECT_EQ(log.Count("No this Sound"), soundOn ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, StartupCountDown, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

} // namespace

// The pause menu and the quit confirmation: their texts in each language, the hidden hot-key row, and
// the named messages their buttons send to the scene controller.
#include <gtest/gtest.h>

#include "BattleMenuFixture.h"
#include "engine/ui/UILabel.h"
#include "game/battle_scene/menu/GameOptionMenu.h"
#include "game/battle_scene/menu/GameQuitMenu.h"
#include "game/core/CCButton.h"
#include "game/core/GameConfig.h"
#include "game/device/DeviceTestSupport.h"

namespace {

using game::testing::BattleMenuTest;

// The expected captions for one language number, in the order the test reads them: four buttons of
// the pause menu, then the question and two answers of the quit menu.
struct PauseTextCase {
    int language;
    const char* mainMenu;
    const char* more;
    const char* back;
    const char* sound;
    const char* question;
    const char* yes;
    const char* no;
};

// Adds the language case to the shared menu fixture, which supplies `control`, `kit` and
// `rootObject`.
class PauseTexts : public BattleMenuTest, public ::testing::WithParamInterface<PauseTextCase> {};

TEST_P(PauseTexts, BothMenusSpeakTheLanguage)
{
    const PauseTextCase& c = GetParam();
    // Saved before either menu is created, so both are built and shown in the language under test.
    control->SaveGameLanguage(c.language);
    auto* option = game::GameOptionMenu::Create(kit, rootObject);
    option->Show();
    EXPECT_EQ(option->mainMenuButton->label->text(), c.mainMenu);
    EXPECT_EQ(option->moreButton->label->text(), c.more);
    EXPECT_EQ(option->backButton->label->text(), c.back);
    EXPECT_EQ(option->soundButton->label->text(), c.sound);
    auto* quit = game::GameQuitMenu::Create(kit, rootObject);
    quit->Show();
    // The quit menu keeps its texts by position: 0 is the question, 1 is yes and 2 is no. The
    // click test below depends on the same order.
    EXPECT_EQ(quit->label[0]->text(), c.question);
    EXPECT_EQ(quit->label[1]->text(), c.yes);
    EXPECT_EQ(quit->label[2]->text(), c.no);
}

// The language number makes the test name, as in "Language2", so the numbers must differ between
// cases.
INSTANTIATE_TEST_SUITE_P(Languages, PauseTexts,
                         ::testing::Values(PauseTextCase{0, "Main Menu", "More Games", "Return", "Sound On",
                                                         "Quit Game?", "Yes", "No"},
                                           PauseTextCase{1, "返回主頁", "更多遊戲", "返回遊戲", "音效打開", "離開遊戲?", "是", "否"},
                                           PauseTextCase{2, "返回主页", "更多游戏", "返回游戏", "音效打开", "离开游戏?", "是", "否"}),
    [](const auto& info) { return "Language" + std::to_string(info.param.language); });

TEST_F(BattleMenuTest, ThePauseMenuAsksTheControllerByNameAndOpensTheMakersGames)
{
    // Created before the first click, so it is in place to record the page that the More button
    // opens.
    game::testing::FakeBrowser browser(dataFolder);
    auto* menu = game::GameOptionMenu::Create(kit, rootObject);
    menu->Show();
    EXPECT_EQ(menu->group->localPosition(), (engine::Vector3{0, 50, 0}));
    EXPECT_FALSE(Shown(*menu->hotKeyButton));

    Click(*menu->mainMenuButton->image);
    EXPECT_TRUE(controller->heard.empty()) << "a menu without its controller sends nothing";
    // From here on the buttons have a receiver. `heard` is still empty at this point, so the list
    // checked below holds just the two clicks that follow.
    menu->mainControl = &controller->sceneObject();
    Click(*menu->mainMenuButton->image);
    Click(*menu->backButton->image);
    EXPECT_EQ(controller->heard, (std::vector<std::string>{"LoadQuitGameMenu", "BackFromOptionMenu"}));
    Click(*menu->moreButton->image);
    EXPECT_EQ(browser.Opened(1), (std::vector<std::string>{game::GameConfig::developerPage()}));
}

TEST_F(BattleMenuTest, TheQuitMenuAnswersYesOrNoByName)
{
    auto* menu = game::GameQuitMenu::Create(kit, rootObject);
    menu->mainControl = &controller->sceneObject();
    menu->Show();
    // No is clicked before Yes, which is why the "Back" message comes first in the expected list.
    Click(*menu->label[2]); // the caption sits on its button
    Click(*menu->label[1]);
    EXPECT_EQ(controller->heard, (std::vector<std::string>{"BackFromQuitGameMenu", "QuitGame"}));
    // Hiding is a separate call here: the test checks that the menu is gone after Hidden(), not
    // after an answer.
    menu->Hidden();
    EXPECT_FALSE(Shown(*menu));
}

} // namespace

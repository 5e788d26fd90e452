/*
 * Fills the level menu for the land and difficulty stored in the progress, and turns a click on an
 * area into a new battle. Show gathers the texts and the progress first and configures the area
 * buttons last, because they draw on both. The land it stores is the one a later click starts in.
 */
#include "game/main_scene/MainStageMenu.h"

#include "engine/ui/UILabel.h"
#include "game/core/CCButton.h"
#include "game/device/DeviceCallManager.h"
#include "game/main_scene/MainStageButton.h"
#include "game/main_scene/MainText.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

constexpr MainText kLevel{"Level", "階段", "阶段"};
constexpr MainText kReturn{"Return", "返回", "返回"};
// Indexed by the difficulty code, which does not run from easy to hard: 0 is normal, 3 crazy and 4
// easy. Reordering the rows would caption the wrong difficulty.
constexpr std::array<MainText, 5> kDifficulty = {{
    {"Normal Level", "遊戲難度 : 正常", "游戏难度 : 正常"},
    {"Hard Level", "遊戲難度 : 難", "游戏难度 : 难"},
    {"Very Hard Level", "遊戲難度 : 非常難", "游戏难度 : 非常难"},
    {"Crazy Level", "遊戲難度 : 瘋狂", "游戏难度 : 疯狂"},
    {"Easy Level", "遊戲難度 : 容易", "游戏难度 : 容易"},
}};

} // namespace

MainStageMenu::MainStageMenu()
{
    On("OnClickMapButton", &MainStageMenu::OnClickMapButton);
    On("OnClickReturnButtton", &MainStageMenu::OnClickReturnButtton);
}

void MainStageMenu::Show()
{
    const GameControl& control = GameControl::share();
    const int language = control.language();
    nameLabel = {std::string(kLevel.In(language)), std::string(kReturn.In(language))};
    for (MainStageButton* button : stageButtons) {
        if (button) {
            button->ConfigStageName(nameLabel[0]);
        }
    }
    if (difficultLabel) {
        difficultLabel->SetText(DifficultText(language, control.difficulty()));
    }
    if (returnButton) {
        returnButton->ChangeText(nameLabel[1]);
    }
    const GameStatus& status = GameStatus::share();
    currentLand = status.landIndex;
    // Has to be set before the loop below, since the buttons judge their state against it.
    lastUnlockArea = status.LoadLastLandArea(currentLand, control.difficulty());
    for (int i = 0; i < kAreaCount; ++i) {
        if (stageButtons[static_cast<size_t>(i)]) {
            stageButtons[static_cast<size_t>(i)]->ConfigButton(currentLand, i);
        }
    }
    CCMenu::Show();
}

void MainStageMenu::OnClickMapButton(int index)
{
    // The run is set up before the scene change is requested, so the battle scene finds it ready.
    CampaignProgress::Begin(CampaignProgress::NewBattle(currentLand, index, GameControl::share().IsTwoPlayMode()));
    DeviceCallManager::share().ChangeScene("GameScene");
}

void MainStageMenu::OnClickReturnButtton() { CallFunction("BackFromGameStageMenu"); }

std::string MainStageMenu::DifficultText(int language, int difficulty)
{
    // A code outside 0 to 4, such as -1 or 7, reads as normal instead of indexing past the table.
    const int index = difficulty >= 0 && difficulty < 5 ? difficulty : 0;
    return std::string(kDifficulty[static_cast<size_t>(index)].In(language));
}

} // namespace game

/*
 * Ties the land map to the menu flow. Showing the menu draws the map, picking a land stores its
 * number and asks by name for the level menu, and both buttons hide the map before another menu is
 * requested.
 */
#include "game/main_scene/MainMapLandSelectMenu.h"

#include "engine/ui/UILabel.h"
#include "game/main_scene/MainMapLand.h"
#include "game/main_scene/MainText.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

constexpr MainText kTitle{"Select Battle Site", "選擇戰鬥地點", "选择战斗地点"};

} // namespace

MainMapLandSelectMenu::MainMapLandSelectMenu()
{
    On("SelectLand", &MainMapLandSelectMenu::SelectLand);
    On("OnClickReturnButton", &MainMapLandSelectMenu::OnClickReturnButton);
    On("OnClickCoinButton", &MainMapLandSelectMenu::OnClickCoinButton);
}

void MainMapLandSelectMenu::Show()
{
    if (title) {
        title->SetText(kTitle.In(GameControl::share().language()));
    }
    if (land) {
        // The map is optional here and in the handlers: without one the menu still opens and
        // switches.
        land->ShowLand();
    }
    CCMenu::Show();
}

void MainMapLandSelectMenu::SelectLand(int index)
{
    // Stored before the message goes out, because MainStageMenu::Show reads landIndex to choose
    // its areas.
    GameStatus::share().landIndex = index;
    if (land) {
        land->OnlyShowLoad(index);
    }
    CallFunction("ShowGameStageMenu");
}

void MainMapLandSelectMenu::OnClickReturnButton()
{
    if (land) {
        land->HiddenLand();
    }
    CallFunction("BackMapLandSelectMenu");
}

void MainMapLandSelectMenu::OnClickCoinButton()
{
    if (land) {
        land->HiddenLand();
    }
    CallFunction("ShowUseCoinMenu");
}

} // namespace game

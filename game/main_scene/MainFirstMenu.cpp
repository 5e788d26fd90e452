/*
 * Captions the title menu's buttons in the player's language and turns each press into a request
 * to somewhere else. Start and options call a named function for the next menu, construction
 * changes the scene, and the outside pages go through the device manager. The two-player button is
 * the exception: it changes a setting in place and rewrites its own caption.
 */
#include "game/main_scene/MainFirstMenu.h"

#include "engine/backend/Screen.h"
#include "game/core/CCButton.h"
#include "game/core/SwitchCaption.h"
#include "game/device/DeviceCallManager.h"
#include "game/main_scene/MainText.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

constexpr MainText kStart{"Start", "開始", "开始"};
constexpr MainText kOption{"Option", "選項", "选项"};
constexpr MainText kReview{"Review Game", "遊戲評分", "游戏评分"};
constexpr MainText kMoreGames{"More Games", "更多遊戲", "更多游戏"};
constexpr MainText kConstruction{"Construction", "建造模式", "建造模式"};

} // namespace

MainFirstMenu::MainFirstMenu()
{
    // Handlers are registered under text names, which the compiler does not compare with the
    // methods. Renaming a method leaves its string as it was, and whoever calls by name depends on
    // that string.
    On("OnClickStartButton", &MainFirstMenu::OnClickStartButton);
    On("OnClickOptionButton", &MainFirstMenu::OnClickOptionButton);
    On("OnClickReviewButton", &MainFirstMenu::OnClickReviewButton);
    On("OnClickMoreGameButton", &MainFirstMenu::OnClickMoreGameButton);
    On("OnClickFaceBookButton", &MainFirstMenu::OnClickFaceBookButton);
    On("OnClickConstructionButton", &MainFirstMenu::OnClickConstructionButton);
    On("OnClickTwoPlayersButton", &MainFirstMenu::OnClickTwoPlayersButton);
}

void MainFirstMenu::Show()
{
    // The language is read anew at each showing, so a choice made in the language menu appears on
    // the way back.
    const int language = GameControl::share().language();
    const std::pair<CCButton*, MainText> captions[] = {
        {startButton, kStart}, {optionButton, kOption}, {rateButton, kReview}, {moreGameButton, kMoreGames},
        {constructionButton, kConstruction}};
    for (const auto& [button, text] : captions) {
        // A button the scene did not set up is null and is passed over, leaving the others
        // captioned.
        if (button) {
            button->ChangeText(text.In(language));
        }
    }
    // Kept out of the table above because this caption depends on the mode as well as on the
    // language.
    UpdateTwoPlayersButton();
    CCMenu::Show();
}

void MainFirstMenu::OnClickTwoPlayersButton()
{
    GameControl& control = GameControl::share();
    // Uses the setter for this run, whereas the option menu's play mode button goes through
    // SetIsTwoPlayMode.
    control.SetIsTwoPlayModeForRun(!control.IsTwoPlayMode());
    UpdateTwoPlayersButton();
}

void MainFirstMenu::UpdateTwoPlayersButton()
{
    if (twoPlayersButton) {
        const GameControl& control = GameControl::share();
        // The mode is read back from the settings, so the caption shows what is in force even if
        // it was changed elsewhere before Show.
        twoPlayersButton->ChangeText(kTwoPlayersSwitch.For(control.IsTwoPlayMode(), control.language()));
    }
}

void MainFirstMenu::OnClickStartButton() { CallFunction("ShowMapLandSelectMenu"); }

void MainFirstMenu::OnClickConstructionButton() { DeviceCallManager::share().ChangeScene("ConstructionScene"); }

void MainFirstMenu::OnClickOptionButton() { CallFunction("ShowOptionMenu"); }

// The pages open outside the game; the menu stays as it is.
void MainFirstMenu::OnClickReviewButton() { DeviceCallManager::share().OpenStoreReview(); }

void MainFirstMenu::OnClickMoreGameButton() { DeviceCallManager::share().OpenAllOtherGameLinks(); }

void MainFirstMenu::OnClickFaceBookButton() { DeviceCallManager::share().OpenFacebookLink(); }

void MainFirstMenu::OnEnable() { engine::Screen::OfferHostControls(engine::Screen::HostControls::FullScreenAndInstall); }

// Withdraws the same set of controls that OnEnable offers; the two calls have to name the same
// value, or a host button would stay over the next menu.
void MainFirstMenu::OnDisable()
{
    engine::Screen::WithdrawHostControls(engine::Screen::HostControls::FullScreenAndInstall);
}

} // namespace game

/*
 * Builds the battle's option menu, with switches for sound, music and screen shake above the
 * buttons for leaving, other games and resuming. A switch flips its setting and then has the
 * captions rewritten from what GameControl now holds, so the text follows the stored value rather
 * than the press. The main menu and return buttons only run callbacks by name, leaving the scene
 * to act. Enabling and disabling the menu offers and withdraws the host's full-screen control.
 */
#include "game/battle_scene/menu/GameOptionMenu.h"

#include "engine/backend/Screen.h"
#include "engine/core/SceneObject.h"
#include "game/core/CCButton.h"
#include "game/battlefield/MusicPlayer.h"
#include "game/battlefield/SoundSwitch.h"
#include "game/core/MenuFactory.h"
#include "game/core/SwitchCaption.h"
#include "game/device/DeviceCallManager.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

// Indexes labelName, so the order must match the list built in Show.
enum Text { kMainMenu, kMoreGames, kReturn };

} // namespace

GameOptionMenu* GameOptionMenu::Create(const MenuFactory& kit, engine::SceneObject* parent)
{
    // The group sits 50 pixels up; the switches take the hot-key row, so the four rows centre on the panel.
    engine::SceneObject* object = kit.Menu(parent, "GameOptionMenu", {640, 380}, {0, 8});
    auto* menu = object->AddComponent<GameOptionMenu>();
    // Child positions add to this offset: the top row lands at 85 + 50 = 135 and the bottom one at
    // -170 + 50 = -120. Their middle is 7.5, next to the 8 given to the menu above.
    engine::SceneObject* buttons = kit.Group(object, "Buttons", {0, 50});
    menu->group = &buttons->transform();
    menu->hotKeyButton = kit.Button(buttons, "HotKey", {0, 85}, "button", {300, 64});
    // The switches take the hot-key row, which the battle never shows: sound, music, screen shake.
    menu->soundButton = kit.Button(buttons, "Sound", {-204, 85}, "button", {192, 64}, 24);
    menu->soundButton->ConfigButton(object, "OnClickSoundButton", 0);
    // Three buttons 192 wide with centres 204 apart leave a gap of 12 between neighbours; a wider
    // one would overlap.
    menu->musicButton = kit.Button(buttons, "Music", {0, 85}, "button", {192, 64}, 24);
    menu->musicButton->ConfigButton(object, "OnClickMusicButton", 0);
    menu->shakeButton = kit.Button(buttons, "ScreenShake", {204, 85}, "button", {192, 64}, 22);
    menu->shakeButton->ConfigButton(object, "OnClickShakeButton", 0);
    menu->mainMenuButton = kit.Button(buttons, "MainMenu", {0, 0}, "button-red", {300, 64});
    menu->mainMenuButton->ConfigButton(object, "OnClickMainMenuButton", 0);
    menu->moreButton = kit.Button(buttons, "MoreGames", {0, -85}, "button-gold", {300, 64});
    menu->moreButton->ConfigButton(object, "OnClickMoreGameButton", 0);
    menu->backButton = kit.Button(buttons, "Return", {0, -170}, "button-green", {300, 64});
    menu->backButton->ConfigButton(object, "OnClickBackButton", 0);
    // Return, Space or a pad's A at once resumes the battle the key paused.
    menu->firstFocus = menu->backButton->button;
    return menu;
}

GameOptionMenu::GameOptionMenu()
{
    // These names must equal the ones passed to ConfigButton in Create.
    On("OnClickMainMenuButton", &GameOptionMenu::OnClickMainMenuButton);
    On("OnClickMoreGameButton", &GameOptionMenu::OnClickMoreGameButton);
    On("OnClickBackButton", &GameOptionMenu::OnClickBackButton);
    On("OnClickSoundButton", &GameOptionMenu::OnClickSoundButton);
    On("OnClickMusicButton", &GameOptionMenu::OnClickMusicButton);
    On("OnClickShakeButton", &GameOptionMenu::OnClickShakeButton);
}

void GameOptionMenu::Show()
{
    const int language = GameControl::share().language();
    labelName = {std::string(InLanguage(language, "Main Menu", "返回主頁", "返回主页")),
                 std::string(InLanguage(language, "More Games", "更多遊戲", "更多游戏")),
                 std::string(InLanguage(language, "Return", "返回遊戲", "返回游戏"))};
    group->SetLocalPosition({0, 50, 0});
    // This button shares its place with the music switch and was given no handler, so it has to be
    // inactive whenever the menu opens.
    hotKeyButton->sceneObject().SetActive(false);
    mainMenuButton->ChangeText(labelName[kMainMenu]);
    moreButton->ChangeText(labelName[kMoreGames]);
    backButton->ChangeText(labelName[kReturn]);
    // The settings or the language may have changed since the last opening, so the captions are
    // read afresh before the menu appears.
    UpdateSwitches();
    CCMenu::Show();
}

void GameOptionMenu::OnEnable()
{
    CCMenu::OnEnable(); // each opening starts again from Return
    engine::Screen::OfferHostControls(engine::Screen::HostControls::FullScreen);
}

// Pairs with the offer in OnEnable. Doing it here rather than in the return handler covers every
// way the menu gets disabled.
void GameOptionMenu::OnDisable() { engine::Screen::WithdrawHostControls(engine::Screen::HostControls::FullScreen); }

void GameOptionMenu::OnClickSoundButton()
{
    SoundSwitch::Set(!GameControl::share().IsSoundOn());
    UpdateSwitches();
}

void GameOptionMenu::OnClickMusicButton()
{
    GameControl& control = GameControl::share();
    control.SetIsMusicOn(!control.IsMusicOn());
    // The call carries no value, so the new setting has to be stored before it.
    MusicPlayer::share().MusicSwitched();
    UpdateSwitches();
}

void GameOptionMenu::OnClickShakeButton()
{
    GameControl& control = GameControl::share();
    control.SetIsScreenShake(!control.isScreenShake());
    UpdateSwitches();
}

// Rewrites all three captions whichever switch was pressed, and reads the language each time, so
// Show can use it for the first fill too.
void GameOptionMenu::UpdateSwitches()
{
    const GameControl& control = GameControl::share();
    soundButton->ChangeText(kSoundSwitch.For(control.IsSoundOn(), control.language()));
    musicButton->ChangeText(kMusicSwitch.For(control.IsMusicOn(), control.language()));
    shakeButton->ChangeText(kScreenShakeSwitch.For(control.isScreenShake(), control.language()));
}

void GameOptionMenu::OnClickMainMenuButton() { CallFunction("LoadQuitGameMenu"); }

// Goes straight to the device layer instead of a scene callback, and does not close this menu.
void GameOptionMenu::OnClickMoreGameButton() { DeviceCallManager::share().OpenAllOtherGameLinks(); }

void GameOptionMenu::OnClickBackButton() { CallFunction("BackFromOptionMenu"); }

} // namespace game

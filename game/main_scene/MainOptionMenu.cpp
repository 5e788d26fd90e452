/*
 * Shows the stored settings as button captions and changes them one press at a time. Show fetches
 * the shared GameControl and fills in the captions; after that a settings button writes its new
 * value to the control and calls the matching Update method, which reads the value back. What is
 * displayed is therefore what the settings accepted, not what was asked for. The language, return
 * and privacy buttons change no setting and lead elsewhere.
 */
#include "game/main_scene/MainOptionMenu.h"

#include <array>

#include "engine/ui/UILabel.h"
#include "game/battlefield/MusicPlayer.h"
#include "game/core/CCButton.h"
#include "game/core/SwitchCaption.h"
#include "game/device/PrivacyPolicy.h"
#include "game/main_scene/MainText.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

// Indexed by the stored difficulty, so the order is not one of rising hardness: 0 is normal, 1 to
// 3 grow harder and 4 is easy.
constexpr std::array<MainText, 5> kDifficulty = {{
    {"Normal Difficulty", "遊戲難度正常", "正常游戏难度"},
    {"Hard Level", "遊戲難", "游戏难"},
    {"Very Hard Level", "遊戲非常難", "游戏非常难"},
    {"Crazy Level", "遊戲瘋狂難", "游戏疯狂难"},
    {"Easy Level", "遊戲容易", "游戏容易"},
}};
constexpr MainText kNormalSpeed{"Normal Game Speed", "正常遊戲速度", "正常游戏速度"};
constexpr MainText kSpeed{"Game Speed", "遊戲速度", "游戏速度"};
constexpr MainText kJoystick{"Use Joystick", "使用操縱桿", "使用操纵杆"};
constexpr MainText kKeypad{"Use Keypad", "使用方向鍵", "使用方向键"};
constexpr MainText kEasyHit{"Easy to Hit", "容易擊中", "容易击中"};
constexpr MainText kHardHit{"Hard to Hit", "難以擊中", "难以击中"};
constexpr MainText kMoveDelay{"Has Move Delay", "有延遲移動", "有延迟移动"};
constexpr MainText kNoMoveDelay{"No Move Delay", "無延遲移動", "无延迟移动"};
constexpr MainText kPrivacy{"Privacy Policy", "隱私政策", "隐私政策"};
constexpr MainText kLanguage{"Language", "語言", "语言"};
constexpr MainText kReturn{"Return", "返回", "返回"};

// Accepts a null button, so a scene may leave out a button without the Update methods having to
// test for it.
void Caption(CCButton* button, const MainText& text, int language)
{
    if (button) {
        button->ChangeText(text.In(language));
    }
}

void Hide(CCButton* button)
{
    if (button) {
        button->sceneObject().SetActive(false);
    }
}

} // namespace

MainOptionMenu::MainOptionMenu()
{
    // The strings are the names by which the handlers are called, so they have to keep matching
    // their callers when a method is renamed.
    On("OnClickAddDifficultButton", &MainOptionMenu::OnClickAddDifficultButton);
    On("OnClickSubDifficultButton", &MainOptionMenu::OnClickSubDifficultButton);
    On("OnClickAddGameSpeedButton", &MainOptionMenu::OnClickAddGameSpeedButton);
    On("OnClickSubGameSpeedButton", &MainOptionMenu::OnClickSubGameSpeedButton);
    On("OnClickControlButton", &MainOptionMenu::OnClickControlButton);
    On("OnClickSoundButton", &MainOptionMenu::OnClickSoundButton);
    On("OnClickMusicButton", &MainOptionMenu::OnClickMusicButton);
    On("OnClickShakeButton", &MainOptionMenu::OnClickShakeButton);
    On("OnClickChangeShootButton", &MainOptionMenu::OnClickChangeShootButton);
    On("OnClickMoveDelayButton", &MainOptionMenu::OnClickMoveDelayButton);
    On("OnClickPrivacyPolicy", &MainOptionMenu::OnClickPrivacyPolicy);
    On("OnClickLanguageButton", &MainOptionMenu::OnClickLanguageButton);
    On("OnClickReturnButton", &MainOptionMenu::OnClickReturnButton);
    On("OnClickPlayModeButton", &MainOptionMenu::OnClickPlayModeButton);
    On("OnClickRewardAdButton", &MainOptionMenu::OnClickRewardAdButton);
}

// Falls back to 0, English, as long as Show has not yet set the control.
int MainOptionMenu::language() const { return control ? control->language() : 0; }

void MainOptionMenu::Show()
{
    // Has to come first: the captions below take their language from control, and most of the
    // Update methods and click handlers use the pointer without testing it. None of those may run
    // before the first Show.
    control = &GameControl::share();
    Caption(languageButton, kLanguage, language());
    Caption(returnButton, kReturn, language());
    UpdateDifficultButton();
    UpdateControlButton();
    UpdateSpeedButton();
    UpdatePrivacyButton();
    UpdateSoundButton();
    UpdateMusicButton();
    UpdateShakeButton();
    UpdateShootButton();
    UpdateMoveDelayButton();
    // Two-player mode and switching reward videos off stay out of this edition.
    Hide(playModeButton);
    // Hiding switches off the button's object and leaves its handler registered.
    Hide(rewardAdButton);
    CCMenu::Show();
}

// ---------------------------------------------------------------------------------------------------------
// Buttons: the settings keep every value in range (difficulty wraps, speed stops at ±10)

void MainOptionMenu::OnClickAddDifficultButton()
{
    // The plain sum is passed on and the setter brings it into range, so a step up from 4 hands
    // over 5. The label then takes the value from the control rather than from this sum.
    control->SetDifficulty(control->difficulty() + 1);
    UpdateDifficultButton();
}

void MainOptionMenu::OnClickSubDifficultButton()
{
    control->SetDifficulty(control->difficulty() - 1);
    UpdateDifficultButton();
}

void MainOptionMenu::OnClickAddGameSpeedButton()
{
    control->SetGameSpeedMode(control->gameSpeedMode() + 1);
    UpdateSpeedButton();
}

void MainOptionMenu::OnClickSubGameSpeedButton()
{
    // At the lower limit of -10 this passes -11, which the setter stops, and the label stays as it
    // was.
    control->SetGameSpeedMode(control->gameSpeedMode() - 1);
    UpdateSpeedButton();
}

void MainOptionMenu::OnClickControlButton()
{
    control->SetIsJoystick(!control->isJoystick());
    UpdateControlButton();
}

// No caption is rewritten here, unlike in the other switches, as the button is hidden.
void MainOptionMenu::OnClickPlayModeButton() { control->SetIsTwoPlayMode(!control->IsTwoPlayMode()); }

void MainOptionMenu::OnClickRewardAdButton()
{
    GameStatus& status = GameStatus::share();
    // This switch is kept in GameStatus, next to the coins, and not in GameControl like the other
    // options.
    status.SetHasRewardAd(!status.hasRewardAd());
}

void MainOptionMenu::OnClickSoundButton()
{
    control->SetIsSoundOn(!control->IsSoundOn());
    UpdateSoundButton();
}

void MainOptionMenu::OnClickMusicButton()
{
    control->SetIsMusicOn(!control->IsMusicOn());
    // The player is told after the new value is stored, so that it finds the new state if it looks
    // the setting up.
    MusicPlayer::share().MusicSwitched();
    UpdateMusicButton();
}

void MainOptionMenu::OnClickShakeButton()
{
    control->SetIsScreenShake(!control->isScreenShake());
    UpdateShakeButton();
}

void MainOptionMenu::OnClickChangeShootButton()
{
    control->SetIsEasyShoot(!control->isEasyShoot());
    UpdateShootButton();
}

void MainOptionMenu::OnClickMoveDelayButton()
{
    control->SetHasMoveDelay(!control->hasMoveDelay());
    UpdateMoveDelayButton();
}

void MainOptionMenu::OnClickPrivacyPolicy() { PrivacyPolicy::Open(); }

// Choosing a language happens in its own menu; the captions here are rewritten by the next Show.
void MainOptionMenu::OnClickLanguageButton() { CallFunction("ShowLanguageMenu"); }

void MainOptionMenu::OnClickReturnButton() { CallFunction("BackFromOptionMenu"); }

// ---------------------------------------------------------------------------------------------------------
// Displays: each two-state button shows the state in force, not the one a press would give

void MainOptionMenu::UpdateDifficultButton()
{
    // The label is separate from the two buttons that change it, so a plus and a minus press share
    // this one display.
    if (difficultLabel) {
        difficultLabel->SetText(DifficultText(language(), control->difficulty()));
    }
}

void MainOptionMenu::UpdateSpeedButton()
{
    if (gameSpeedLabel) {
        gameSpeedLabel->SetText(SpeedText(language(), control->gameSpeedMode()));
    }
}

void MainOptionMenu::UpdateControlButton()
{
    // Picks between two full captions, where the sound, music and shake buttons build theirs from
    // a shared switch caption and its on or off state.
    Caption(controlButton, control->isJoystick() ? kJoystick : kKeypad, language());
}

void MainOptionMenu::UpdatePrivacyButton() { Caption(privacyButton, kPrivacy, language()); }

void MainOptionMenu::UpdateSoundButton()
{
    if (soundButton) {
        soundButton->ChangeText(kSoundSwitch.For(control->IsSoundOn(), language()));
    }
}

void MainOptionMenu::UpdateMusicButton()
{
    if (musicButton) {
        musicButton->ChangeText(kMusicSwitch.For(control->IsMusicOn(), language()));
    }
}

void MainOptionMenu::UpdateShakeButton()
{
    if (shakeButton) {
        shakeButton->ChangeText(kScreenShakeSwitch.For(control->isScreenShake(), language()));
    }
}

void MainOptionMenu::UpdateShootButton()
{
    // Names the aid in force: easy shooting on reads as easy to hit.
    Caption(shootButton, control->isEasyShoot() ? kEasyHit : kHardHit, language());
}

void MainOptionMenu::UpdateMoveDelayButton()
{
    Caption(moveDelayButton, control->hasMoveDelay() ? kMoveDelay : kNoMoveDelay, language());
}

// ---------------------------------------------------------------------------------------------------------
// Texts

std::string MainOptionMenu::SpeedText(int language, int speed)
{
    // Zero has its own wording and no number in brackets.
    if (speed == 0) {
        return std::string(kNormalSpeed.In(language));
    }
    // A minus sign comes from to_string itself, while a plus has to be added by hand: 3 gives " (
    // +" then "3", and -2 gives " ( " then "-2". Each is closed by " )".
    return std::string(kSpeed.In(language)) + (speed > 0 ? " ( +" : " ( ") + std::to_string(speed) + " )";
}

std::string MainOptionMenu::DifficultText(int language, int difficulty)
{
    // A value outside 0 to 4 shows as normal instead of reading past the table: both 5 and -1
    // become index 0.
    const int index = difficulty >= 0 && difficulty < 5 ? difficulty : 0;
    return std::string(kDifficulty[static_cast<size_t>(index)].In(language));
}

} // namespace game

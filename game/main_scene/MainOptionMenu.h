#pragma once
// The options: difficulty, game speed, control type, sound, music, screen shake, shooting aid, move delay, the privacy
// policy page and the way to the language menu. Every change is stored at once by the settings.
#include <string>

#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class CCButton;
class GameControl;

class MainOptionMenu : public CCMenu {
public:
    MainOptionMenu();

    // Showing
    void Show() override;

    // Buttons
    void OnClickAddDifficultButton();
    void OnClickSubDifficultButton();
    void OnClickAddGameSpeedButton();
    void OnClickSubGameSpeedButton();
    void OnClickControlButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickShakeButton();
    void OnClickChangeShootButton();
    void OnClickMoveDelayButton();
    void OnClickPrivacyPolicy();
    void OnClickLanguageButton();
    void OnClickReturnButton();
    /// The play mode and the reward videos: their buttons stay hidden in this edition (Show hides
    /// them), but a click still switches what they name, stored at once as every setting is.
    void OnClickPlayModeButton();
    void OnClickRewardAdButton();

    // Displays
    void UpdateDifficultButton();
    void UpdateControlButton();
    void UpdateSpeedButton();
    void UpdatePrivacyButton();
    void UpdateSoundButton();
    void UpdateMusicButton();
    void UpdateShakeButton();
    void UpdateShootButton();
    void UpdateMoveDelayButton();

    // Texts
    /// "Game Speed ( +3 )", "Game Speed ( -2 )", or the normal speed's text at 0.
    static std::string SpeedText(int language, int speed);
    static std::string DifficultText(int language, int difficulty);

    // Set up with the scene
    GameControl* control = nullptr;
    CCButton* shootButton = nullptr;
    CCButton* languageButton = nullptr;
    CCButton* controlButton = nullptr;
    CCButton* returnButton = nullptr;
    CCButton* rewardAdButton = nullptr;
    CCButton* soundButton = nullptr;
    CCButton* musicButton = nullptr;
    CCButton* shakeButton = nullptr;
    CCButton* playModeButton = nullptr;
    CCButton* privacyButton = nullptr;
    CCButton* moveDelayButton = nullptr;
    engine::UILabel* gameSpeedLabel = nullptr;
    engine::UILabel* difficultLabel = nullptr;

private:
    int language() const;
};

} // namespace game

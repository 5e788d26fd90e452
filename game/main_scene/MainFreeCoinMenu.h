#pragma once
// Free coins: plays a reward video and grants 40 coins for one watched to the end, then tells the
// player the outcome and offers OK back to the coin shop.
#include <array>
#include <string>

#include "game/core/CCMenu.h"

namespace engine {
class SceneObject;
class UILabel;
} // namespace engine

namespace game {

class CCButton;

class MainFreeCoinMenu : public CCMenu {
public:
    static constexpr int kReward = 40;
    /// A video that reports nothing for this long counts as no video: the menu never waits for ever.
    static constexpr float kOutcomeTimeout = 60;

    MainFreeCoinMenu();

    // Showing
    /// Empties the message, hides OK and asks for a video 0.1 s later.
    void Show() override;

    // Reward video
    void PlayRewardAd();
    void GetReward();
    void CanNotGetReward();
    void NoReward();
    void OkButtonCanClick();
    void OnClickOkButton();
    /// Between asking for a video and its outcome.
    bool isWaiting() const { return waiting_; }

    // Set up with the scene
    engine::UILabel* message = nullptr;
    CCButton* okButton = nullptr;
    std::array<std::string, 4> labelName;

private:
    /// Ends the wait with the text of `entry`; false when no request is waiting (a late or repeated answer).
    bool Conclude(int entry, const char* outcome);
    void OutcomeTimeout();

    bool waiting_ = false;
};

} // namespace game

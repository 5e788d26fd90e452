#pragma once
// The one way the game reaches the device's services: reward videos, scene loads, store and social
// pages, the game's log, and the watch that brings an oversized desktop window inside the display. Created on first use on a
// scene object named "DeviceCall Manager" that survives scene loads; the device answers it by name.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/device/DesktopWindow.h"
#include "game/device/DeviceInterface.h"

namespace game {

class GameStatus;

class DeviceCallManager : public engine::Component {
public:
    // Shared instance
    /// Creates the persistent "DeviceCall Manager" object and runs Initial on first use.
    static DeviceCallManager& share();
    static bool hasShare() { return _share != nullptr; }

    static constexpr std::string_view kObjectName = "DeviceCall Manager";
    /// The preference the first window correction sets; it has no other use.
    static constexpr std::string_view kInitialResetResolutionKey = "InitialResetResolution";

    DeviceCallManager();
    ~DeviceCallManager() override;

    // State
    std::unique_ptr<DeviceInterface> device;
    GameStatus* status = nullptr;
    /// The menu waiting for a reward video's outcome; never cleared.
    engine::ObjectHandle adReward;
    /// The tallest window the last correction allowed (the free area's height); 0 before the first.
    int maxHeight = 0;
    /// Where the window watch reads its facts; the engine's screen unless a test says otherwise.
    std::unique_ptr<DesktopWindow> window = std::make_unique<DesktopWindow>();

    // Set-up
    /// Device settings (touch, frame rate, sleep), the device bridge, the progress store, the game log.
    void Initial();
    /// This build's device.
    std::unique_ptr<DeviceInterface> GetDevice();

    // Services
    void ChangeScene(std::string_view name);
    void LoadAdReward();
    bool isRewardAdAvaialble();
    void ShowRewardAd();
    void ConfigAdRewardMenu(engine::SceneObject* reward);
    void PrintLog(std::string_view data);
    void OpenStoreReview();
    void OpenOtherGameLink(std::string_view linkAddress);
    void OpenAllOtherGameLinks();
    void OpenFacebookLink();
    void OpenGameCenterLeaderBoard();

    // Answers of the device, by name; the parameter is not read
    void CompletedViewAd(const std::string& parameter);
    void FailToCompletedViewAd(const std::string& parameter);
    void NoRewardAdCanPlay(const std::string& parameter);
    /// Calls `functionName` on the waiting menu when it is on screen; otherwise the outcome is dropped.
    void RewardAdFeedBack(std::string_view functionName);

    // Window watch
    /// A window (not maximised, not full screen, on a device with a mouse) larger than the display's
    /// free area; false whenever the display or the window tells no size.
    bool isNotSupportResolution() const;
    /// Shrinks such a window into the free area, keeping its shape; any other window is left alone.
    void CorrectResolution();
    /// One look, a second after the game opens; the window is the player's from then on.
    engine::Sequence CheckResolution();

    // Lifecycle
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    /// Reward videos wait for ad consent and for the player not to have switched them off.
    bool CanUseRewardAd() const;

    static inline DeviceCallManager* _share = nullptr;
};

} // namespace game

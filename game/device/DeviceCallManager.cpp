/*
 * Passes the game's requests to one device object and carries the device's answers back to the
 * menu that waits for them. share() builds the instance and runs Initial, which creates the device
 * before it sends the game's log lines through it. A reward video leaves through ShowRewardAd and
 * returns as a message by name, which RewardAdFeedBack hands to the menu stored by
 * ConfigAdRewardMenu. Start launches a separate loop that checks the window and corrects its size,
 * with maxHeight shared between the check and the correction.
 */
#include "game/device/DeviceCallManager.h"

#include <algorithm>

#include "engine/backend/Screen.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameConfig.h"
#include "game/core/GameLog.h"
#include "game/device/AdPrivacy.h"
#include "game/device/DeviceDummy.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

// A 16:9 window, give or take what rounding a window manager does to the size.
constexpr float kMaxAspect = 1.7877778f;
// 16 / 9 is about 1.7778, so the two bounds leave 0.01 on either side.
constexpr float kMinAspect = 1.7677778f;
constexpr int kMinWindowHeight = 400;
constexpr int kTallestWindow = 950;
constexpr int kDisplayMargin = 200; // room for the desktop's panels and the title bar

} // namespace

DeviceCallManager& DeviceCallManager::share()
{
    if (!_share) {
        engine::SceneObject* holder = engine::CreateObject(std::string(kObjectName));
        engine::DontDestroyOnLoad(holder);
        // The pointer is stored before Initial runs, so a call to share() from within the set-up
        // finds this instance and does not create a second one.
        _share = holder->AddComponent<DeviceCallManager>();
        _share->Initial();
    }
    return *_share;
}

DeviceCallManager::DeviceCallManager()
{
    // The device sends its answers with SendMessage, so these strings must match the names it
    // sends, letter for letter.
    On("CompletedViewAd", &DeviceCallManager::CompletedViewAd);
    On("FailToCompletedViewAd", &DeviceCallManager::FailToCompletedViewAd);
    On("NoRewardAdCanPlay", &DeviceCallManager::NoRewardAdCanPlay);
}

DeviceCallManager::~DeviceCallManager()
{
    // The log route holds a pointer to this object, so it goes together with the shared instance.
    // Another instance being destroyed leaves both alone.
    if (_share == this) {
        _share = nullptr;
        GameLog::SetRoute({});
    }
}

void DeviceCallManager::Initial()
{
    // The services' addresses and identifiers, read once when the game starts its device services.
    GameConfig::Reload();
    if (engine::Input::touchSupported()) {
        engine::Input::SetMultiTouchEnabled(true);
        engine::Input::SetSimulateMouseWithTouches(false);
    }
    engine::Screen::SetVSyncCount(0);
    engine::Screen::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);

    device = GetDevice();
    // The device looks up this object by name when it answers, so it gets the name before its own
    // set-up.
    device->SendGameObjectName(sceneObject().name());
    device->InitSetup();
    status = &GameStatus::share();

    // From now on every game line ("No this Sound" ...) goes through the device's log.
    GameLog::SetRoute([this](std::string_view line) { PrintLog(line); });
}

std::unique_ptr<DeviceInterface> DeviceCallManager::GetDevice() { return std::make_unique<DeviceDummy>(); }

// Services -------------------------------------------------------------------------------------------

void DeviceCallManager::ChangeScene(std::string_view name) { engine::SceneManager::LoadScene(name); }

// The status pointer stays null until Initial has set it, and counts as no permission until then.
bool DeviceCallManager::CanUseRewardAd() const { return AdPrivacy::IsInitialized() && status && status->hasRewardAd(); }

void DeviceCallManager::LoadAdReward()
{
    if (CanUseRewardAd()) {
        device->LoadRewardAd(0);
    }
}

bool DeviceCallManager::isRewardAdAvaialble() { return CanUseRewardAd() && device->isRewardAdAvailable(0); }

void DeviceCallManager::ShowRewardAd()
{
    if (CanUseRewardAd()) {
        // The desktop device answers inside this call, so the waiting menu must be configured
        // before the video is requested.
        device->PlayRewardAd(0);
    }
}

void DeviceCallManager::ConfigAdRewardMenu(engine::SceneObject* reward) { adReward = reward; }

void DeviceCallManager::PrintLog(std::string_view data) { device->PrintLog(data); }

void DeviceCallManager::OpenStoreReview() { device->OpenStoreReview(); }

void DeviceCallManager::OpenOtherGameLink(std::string_view linkAddress) { device->OpenOtherGameLink(linkAddress); }

void DeviceCallManager::OpenAllOtherGameLinks() { device->OpenAllOtherGameLinks(); }

void DeviceCallManager::OpenFacebookLink() { device->OpenFacebookLink(); }

void DeviceCallManager::OpenGameCenterLeaderBoard() { device->OpenGameCenterLeaderBoard(); }

// Answers of the device ------------------------------------------------------------------------------

void DeviceCallManager::CompletedViewAd(const std::string&) { RewardAdFeedBack("GetReward"); }

void DeviceCallManager::FailToCompletedViewAd(const std::string&) { RewardAdFeedBack("CanNotGetReward"); }

void DeviceCallManager::NoRewardAdCanPlay(const std::string&) { RewardAdFeedBack("NoReward"); }

void DeviceCallManager::RewardAdFeedBack(std::string_view functionName)
{
    engine::SceneObject* menu = adReward.Get();
    // A menu that is gone or hidden gets no message.
    if (menu && menu->activeInHierarchy()) {
        menu->SendMessage(functionName);
    }
}

// Window watch ---------------------------------------------------------------------------------------

bool DeviceCallManager::isNotSupportResolution() const
{
    if (!window->mousePresent() || window->fullScreen() || !window->hasMainCamera()) {
        return false;
    }
    const float aspect = window->cameraAspect();
    // maxHeight is 0 before the first correction, so the first check that gets this far asks for
    // one whatever the aspect.
    return aspect > kMaxAspect || aspect < kMinAspect || window->displayHeight() > maxHeight;
}

void DeviceCallManager::CorrectResolution()
{
    // Asked again because 1.5 s have passed since the check, and SetWindow would pull a player out
    // of full screen.
    if (window->fullScreen()) {
        return;
    }
    // A display 1080 high allows 880; one 1440 high is held to 950.
    maxHeight = std::min(window->displayHeight() - kDisplayMargin, kTallestWindow);
    if (engine::PlayerPrefs::GetInt(kInitialResetResolutionKey) == 0) {
        engine::PlayerPrefs::SetInt(kInitialResetResolutionKey, 1);
        engine::PlayerPrefs::Save();
    }
    const int current = window->windowHeight();
    // The upper limit wins over the minimum: on a display 500 high, a taller window shrinks to
    // 300.
    const int height = current > maxHeight ? maxHeight : std::max(current, kMinWindowHeight);
    // The division comes first and drops the remainder, so 900 gives a width of 1600 and 950 gives
    // 105 * 16 = 1680.
    window->SetWindow(height / 9 * 16, height);
}

engine::Sequence DeviceCallManager::CheckResolution()
{
    // Real time: a window resized behind the pause menu is put right as well.
    co_await engine::WaitForSecondsRealtime{1};
    for (;;) {
        // A window that passes is looked at again after 1 s; a corrected one after 3 + 1 s, which
        // gives the new size time to take effect.
        if (isNotSupportResolution()) {
            co_await engine::WaitForSecondsRealtime{1.5f};
            CorrectResolution();
            co_await engine::WaitForSecondsRealtime{3};
        }
        co_await engine::WaitForSecondsRealtime{1};
    }
}

// Lifecycle ------------------------------------------------------------------------------------------

void DeviceCallManager::Start()
{
    AdPrivacy::StartRequestAdNetworkConsent();
    StartSequence(CheckResolution());
}

void DeviceCallManager::OnApplicationPause(bool paused)
{
    engine::Screen::SetSleepTimeout(paused ? engine::Screen::SystemSetting : engine::Screen::NeverSleep);
}

void DeviceCallManager::OnApplicationQuit() { engine::Screen::SetSleepTimeout(engine::Screen::SystemSetting); }

} // namespace game

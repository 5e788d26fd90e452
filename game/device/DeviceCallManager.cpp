#include "game/device/DeviceCallManager.h"

#include "engine/backend/Screen.h"
#include "engine/backend/WindowBounds.h"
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
    // The player's and the window manager's say wins: a window maximised, made full screen or sized by
    // hand is theirs. Only a window too large for the display's free area, as it opened, is the game's.
    if (!window->mousePresent() || window->fullScreen() || window->maximized()) {
        return false;
    }
    const engine::Vector2 room = window->usableRoom();
    const engine::Vector2 size = window->windowSize();
    if (room.x < 1 || room.y < 1 || size.x < 1 || size.y < 1) {
        return false; // nothing known of the display or the window: nothing to correct
    }
    return size.x > room.x || size.y > room.y;
}

void DeviceCallManager::CorrectResolution()
{
    if (!isNotSupportResolution()) {
        return;
    }
    const engine::Vector2 room = window->usableRoom();
    const engine::Vector2 size = window->windowSize();
    maxHeight = static_cast<int>(room.y);
    if (engine::PlayerPrefs::GetInt(kInitialResetResolutionKey) == 0) {
        engine::PlayerPrefs::SetInt(kInitialResetResolutionKey, 1);
        engine::PlayerPrefs::Save();
    }
    // The window's own shape, shrunk to the room; whole pixels, never below one.
    const engine::WindowRect fitted = engine::WindowBounds::Fit(
        {0, 0, static_cast<int>(room.x), static_cast<int>(room.y)}, {}, static_cast<int>(size.x),
        static_cast<int>(size.y));
    if (fitted.width <= 0 || fitted.height <= 0) {
        return;
    }
    window->SetWindow(fitted.width, fitted.height);
}

engine::Sequence DeviceCallManager::CheckResolution()
{
    // Once, a second after the game opened (real time: behind a pause menu too): a window the desktop
    // opened larger than its free area is brought inside it. Afterwards every size is the player's.
    co_await engine::WaitForSecondsRealtime{1};
    CorrectResolution();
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

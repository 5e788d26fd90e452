#include "game/device/DeviceDummy.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "game/core/GameConfig.h"

namespace game {

void DeviceDummy::PrintLog(std::string_view data) { engine::Log::Info(data); }

void DeviceDummy::InitParamater(std::string_view data) { (void)data; }

void DeviceDummy::SendGameObjectName(std::string_view data) { gameObjectName_ = std::string(data); }

// No ad network on the desktop: nothing to set up.
void DeviceDummy::InitSetup() {}

void DeviceDummy::LoadRewardAd(int number) { (void)number; }

bool DeviceDummy::isRewardAdAvailable(int number)
{
    (void)number;
    return false;
}

void DeviceDummy::PlayRewardAd(int number)
{
    // The answer goes by name, as a real provider's would.
    if (engine::SceneObject* receiver = engine::FindObject(gameObjectName_)) {
        receiver->SendMessage("CompletedViewAd", std::to_string(number));
    }
}

void DeviceDummy::OpenFacebookLink() { engine::Application::OpenURL(GameConfig::socialPage()); }

// A desktop player who asks to rate the game expects its store page, so it opens like the other pages.
void DeviceDummy::OpenStoreReview() { engine::Application::OpenURL(GameConfig::StorePageOf(GetPackageName())); }

void DeviceDummy::OpenOtherGameLink(std::string_view linkAddress)
{
    engine::Application::OpenURL(GameConfig::StorePageOf(linkAddress));
}

void DeviceDummy::OpenAllOtherGameLinks() { engine::Application::OpenURL(GameConfig::developerPage()); }

std::string DeviceDummy::GetPackageName() { return GameConfig::packageIdentifier(); }

void DeviceDummy::SaveGameCenterValue(std::string_view key, int number)
{
    (void)key;
    (void)number;
}

void DeviceDummy::OpenGameCenterLeaderBoard() {}

} // namespace game

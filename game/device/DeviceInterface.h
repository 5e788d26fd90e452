#pragma once
// What the device call manager asks of the device it runs on: the log, reward videos, store and social
// links, and where to send the device's answers.
#include <string>
#include <string_view>

namespace game {

class DeviceInterface {
public:
    virtual ~DeviceInterface() = default;

    // Set-up
    virtual void PrintLog(std::string_view data) = 0;
    virtual void InitParamater(std::string_view data) = 0;
    /// The scene object the device answers by method name ("CompletedViewAd" ...).
    virtual void SendGameObjectName(std::string_view data) = 0;
    virtual void InitSetup() = 0;

    // Reward videos, addressed by slot
    virtual void LoadRewardAd(int number) = 0;
    virtual bool isRewardAdAvailable(int number) = 0;
    /// Later exactly one answer: "CompletedViewAd", "FailToCompletedViewAd" or "NoRewardAdCanPlay".
    virtual void PlayRewardAd(int number) = 0;

    // Pages
    virtual void OpenFacebookLink() = 0;
    virtual void OpenStoreReview() = 0;
    /// The store's details page of the package `linkAddress`.
    virtual void OpenOtherGameLink(std::string_view linkAddress) = 0;
    /// The store's page of all the maker's games.
    virtual void OpenAllOtherGameLinks() = 0;

    // Identity and scores
    virtual std::string GetPackageName() = 0;
    virtual void SaveGameCenterValue(std::string_view key, int number) = 0;
    virtual void OpenGameCenterLeaderBoard() = 0;
};

} // namespace game

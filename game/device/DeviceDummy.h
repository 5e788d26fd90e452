#pragma once
// The device of the desktop build: lines go to the engine log, pages open in the desktop's browser, and
// there is no reward-video provider, so no video is ever available.
#include <string>

#include "game/device/DeviceInterface.h"

namespace game {

class DeviceDummy : public DeviceInterface {
public:
    // Set-up
    void PrintLog(std::string_view data) override;
    void InitParamater(std::string_view data) override;
    void SendGameObjectName(std::string_view data) override;
    void InitSetup() override;

    // Reward videos
    void LoadRewardAd(int number) override;
    bool isRewardAdAvailable(int number) override;
    /// Answers "CompletedViewAd" at once, as a provider would after a watched video.
    void PlayRewardAd(int number) override;

    // Pages, in the desktop's browser
    void OpenFacebookLink() override;
    void OpenStoreReview() override;
    void OpenOtherGameLink(std::string_view linkAddress) override;
    void OpenAllOtherGameLinks() override;

    // Identity and scores
    std::string GetPackageName() override;
    void SaveGameCenterValue(std::string_view key, int number) override;
    void OpenGameCenterLeaderBoard() override;

private:
    std::string gameObjectName_;
};

} // namespace game

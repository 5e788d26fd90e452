/*
 * Runs one reward request from showing to OK. Show clears the menu and schedules PlayRewardAd,
 * which marks the request as waiting and either starts a video or schedules NoReward. The device's
 * answer, the missing video and the time-out all end in Conclude, which lets the first one
 * through, shows its text and brings up OK shortly after. Coins are added only when GetReward is
 * that first answer.
 */
#include "game/main_scene/MainFreeCoinMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/core/CCButton.h"
#include "game/core/GameLog.h"
#include "game/device/DeviceCallManager.h"
#include "game/main_scene/MainText.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

constexpr std::array<MainText, 4> kLabels = {{
    {"Currently no Free Coins is available\nPlease try again later", "暫時並沒有免費硬幣，請稍後再試",
     "暂时并没有免费硬币，请稍后再试"},
    {"Earned 40 coins", "獲得40硬幣", "获得40硬币"},
    {"To earn coins need completely watch the video", "需要看完影片才有硬幣", "需要看完影片才有硬币"},
    {"Ok", "確定", "确定"},
}};
// Positions in kLabels and, after Show has copied the texts, in labelName; reordering the table
// means changing these with it.
constexpr int kNoVideo = 0;
constexpr int kEarned = 1;
constexpr int kNotWatched = 2;
constexpr int kOk = 3;

} // namespace

MainFreeCoinMenu::MainFreeCoinMenu()
{
    // Invoke and CancelInvoke below name these handlers by the same strings, so the spellings have
    // to agree.
    On("PlayRewardAd", &MainFreeCoinMenu::PlayRewardAd);
    On("GetReward", &MainFreeCoinMenu::GetReward);
    On("CanNotGetReward", &MainFreeCoinMenu::CanNotGetReward);
    On("NoReward", &MainFreeCoinMenu::NoReward);
    On("OkButtonCanClick", &MainFreeCoinMenu::OkButtonCanClick);
    On("OnClickOkButton", &MainFreeCoinMenu::OnClickOkButton);
    On("OutcomeTimeout", &MainFreeCoinMenu::OutcomeTimeout);
}

void MainFreeCoinMenu::Show()
{
    const int language = GameControl::share().language();
    for (size_t i = 0; i < labelName.size(); ++i) {
        labelName[i] = std::string(kLabels[i].In(language));
    }
    if (okButton) {
        okButton->ChangeText(labelName[kOk]);
        // OK stays hidden until OkButtonCanClick, so the player cannot leave by it while a video
        // is pending.
        okButton->sceneObject().SetActive(false);
    }
    if (message) {
        message->SetText("");
    }
    CCMenu::Show();
    Invoke("PlayRewardAd", 0.1f);
}

void MainFreeCoinMenu::PlayRewardAd()
{
    // Set before the device is asked, since an answer given inside ShowRewardAd would otherwise be
    // dropped by Conclude as unexpected.
    waiting_ = true;
    DeviceCallManager& device = DeviceCallManager::share();
    // The device is given this menu's object before a video can start, so that it has a menu to
    // report the outcome to.
    device.ConfigAdRewardMenu(&sceneObject());
    if (device.isRewardAdAvaialble()) {
        // Armed first: a device that answers at once ends the wait inside ShowRewardAd.
        InvokeRealtime("OutcomeTimeout", kOutcomeTimeout);
        device.ShowRewardAd();
    } else {
        // No time-out is armed on this path; the delayed NoReward is itself the end of the wait.
        Invoke("NoReward", 0.3f);
    }
}

void MainFreeCoinMenu::GetReward()
{
    // The coins come after this test, so a repeated GetReward leaves the balance alone: 100 coins
    // become 140 once, not 180.
    if (!Conclude(kEarned, "GetReward")) {
        return;
    }
    GameStatus& status = GameStatus::share();
    status.coins = GameStatus::Sum(status.coins, kReward);
    status.CoinsSaved();
}

void MainFreeCoinMenu::CanNotGetReward() { Conclude(kNotWatched, "CanNotGetReward"); }

void MainFreeCoinMenu::NoReward() { Conclude(kNoVideo, "NoReward"); }

void MainFreeCoinMenu::OutcomeTimeout()
{
    // The 60 is written out in the text, so a change to kOutcomeTimeout has to be made here too.
    GameLog::Print("free coins: no outcome of the video within 60 s, taken as none");
    NoReward();
}

bool MainFreeCoinMenu::Conclude(int entry, const char* outcome)
{
    // One request, one outcome: a second answer (or one after the time-out) would pay twice.
    if (!waiting_) {
        GameLog::Print(std::string("free coins: ") + outcome + " with no video waiting, dropped");
        return false;
    }
    waiting_ = false;
    // Both pending calls are cancelled whichever outcome came first. A time-out left running could
    // otherwise fall into a later request and end it early.
    CancelInvoke("OutcomeTimeout");
    CancelInvoke("NoReward");
    if (message) {
        message->SetText(labelName[static_cast<size_t>(entry)]);
    }
    Invoke("OkButtonCanClick", 0.2f);
    return true;
}

void MainFreeCoinMenu::OkButtonCanClick()
{
    if (okButton) {
        okButton->sceneObject().SetActive(true);
    }
}

void MainFreeCoinMenu::OnClickOkButton()
{
    // Asks for the next reward video on the way out, before the coin shop returns.
    DeviceCallManager::share().LoadAdReward();
    CallFunction("BackFromFreeCoinMenu");
}

} // namespace game

/*
 * Builds the defeat screen and runs it from the end of a lost battle to the player's choice of
 * what comes next. Create lays out the widgets and gives each button a handler name, which the
 * constructor ties to a method. Prepare fills and draws the texts of the current language, so it
 * must come before anything that reads labelName; Show calls it again, adds the outcome, records
 * the defeat and starts Reveal, which uncovers the hidden lines a second apart. The retry and
 * confirm handlers end in a scene change.
 */
#include "game/battle_scene/menu/GameOverMenu.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/battle/BattleControl.h"
#include "game/battle_scene/BattleNotice.h"
#include "game/core/CCButton.h"
#include "game/core/GameConfig.h"
#include "game/core/MenuFactory.h"
#include "game/device/DeviceCallManager.h"
#include "game/device/ShareManager.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

// These values index labelName, so their order is the order of the list in TextsOf.
enum Text { kTitle, kEarned, kCannotFinish, kConfirm, kInvite, kInviteTitle, kRetry, kBaseFallen, kNoTanks, kTextCount };

// The views point at whatever InLanguage hands back for the literals here, so labelName copies no
// text.
std::array<std::string_view, GameOverMenu::kTextCount> TextsOf(int language)
{
    auto pick = [language](std::string_view en, std::string_view zht, std::string_view zhs) {
        return CCMenu::InLanguage(language, en, zht, zhs);
    };
    // Ties the enum to the array size in the header: a text added to one alone stops the build. It
    // does not count the list below, where a missing entry would leave the last view empty.
    static_assert(kTextCount == GameOverMenu::kTextCount);
    return {pick("Defeat", "戰敗...", "战败..."),
            pick("Earned :", "得到 :", "得到 :"),
            pick("Cannot Finish ( Area ", "未能完成 ( 地區 ", "未能完成 ( 地区 "),
            pick("Confirm", "知道了", "知道了"),
            pick("Invite Friend Play", "邀請朋友玩", "邀请朋友玩"),
            pick("Invite you to play game", "邀請你一齊玩", "邀请你一齐玩"),
            pick("Retry", "再試一次", "再试一次"),
            pick("The base has fallen", "基地已被摧毀", "基地已被摧毁"),
            pick("No tanks left", "沒有坦克了", "没有坦克了")};
}

/// Room for the longest line the menu puts together or shows (the position, the reason, in any language).
constexpr size_t kLongestLine = 96;

} // namespace

// The label slots follow the roles given in the header, not the order on screen: the reason, slot
// 3, stands right under the title. The names given to ConfigButton must match those the
// constructor registers.
GameOverMenu* GameOverMenu::Create(const MenuFactory& kit, engine::SceneObject* parent)
{
    engine::SceneObject* object = kit.Menu(parent, "GameOverMenu", {600, 480});
    auto* menu = object->AddComponent<GameOverMenu>();
    menu->labels[0] = kit.Label(object, "Title", {0, 180}, 44, MenuFactory::kDefeatColor, 540);
    menu->labels[3] = kit.Label(object, "Reason", {0, 128}, 28, MenuFactory::kTextColor, 540);

    const MenuFactory::CountRow coins = kit.Count(object, "Coins", {0, 66}, "coin-icon", {32, 32});
    menu->coinGroup = coins.group;
    menu->labels[1] = coins.caption;
    menu->numberOfCoin = coins.count;

    menu->labels[2] = kit.Label(object, "Position", {0, 8}, 30, MenuFactory::kTextColor, 540);

    menu->retryButton = kit.Button(object, "Retry", {0, -78}, "button-green", {300, 64});
    menu->retryButton->ConfigButton(object, "OnClickRetryButton", 0);
    menu->confirmButton = kit.Button(object, "Confirm", {-140, -168}, "button-gold", {260, 64});
    menu->confirmButton->ConfigButton(object, "OnConfirmButtonClick", 0);
    menu->inviteButton = kit.Button(object, "Invite", {140, -168}, "button-green", {260, 64}, 26);
    menu->inviteButton->ConfigButton(object, "OnClickInvite", 0);
    menu->firstFocus = menu->retryButton->button;
    menu->line_.reserve(kLongestLine);
    // These three labels get their final text in Show, so their room is reserved here along with
    // that of line_.
    for (engine::UILabel* line : {menu->labels[2], menu->labels[3], menu->numberOfCoin}) {
        line->ReserveText(kLongestLine);
    }
    return menu;
}

GameOverMenu::GameOverMenu()
{
    On("OnConfirmButtonClick", &GameOverMenu::OnConfirmButtonClick);
    On("OnClickInvite", &GameOverMenu::OnClickInvite);
    On("OnClickRetryButton", &GameOverMenu::OnClickRetryButton);
}

// Returns early when the language has not changed, which makes it cheap to call again from Show
// and OnClickInvite. MakeRevealAhead stands before that check and so runs on each call.
void GameOverMenu::Prepare()
{
    MakeRevealAhead();
    const int language = GameControl::share().language();
    if (!TakeLanguage(language)) {
        return;
    }
    labelName = TextsOf(language);
    // The texts that do not depend on the outcome are put in now: a long one put in at the end would allocate.
    labels[0]->SetText(labelName[kTitle]);
    labels[1]->SetText(labelName[kEarned]);
    confirmButton->ChangeText(labelName[kConfirm]);
    inviteButton->ChangeText(labelName[kInvite]);
    retryButton->ChangeText(labelName[kRetry]);
    // Drawn with the area as it stands now; Show puts the line together again, since the status
    // may have moved on by the time the battle is lost.
    PutPositionLine();
    DrawAhead({labels[0], labels[1], labels[2], confirmButton->label, inviteButton->label, retryButton->label});
    // Both reasons are drawn now: the label keeps the picture of the one put in first.
    for (const Text reason : {kBaseFallen, kNoTanks}) {
        // The loop leaves the second reason in the label, and Show then sets the one that applies.
        labels[3]->SetText(labelName[reason]);
        DrawAhead({labels[3]});
    }
    numberOfCoin->SetCounter("x 8888"); // drawn into pictures made now
}

// Needs labelName filled. The land is shown as stored, while the area counts from zero and is
// shown one higher: land 3 with currentArea 1 reads "Cannot Finish ( Area 3 - 2 )".
void GameOverMenu::PutPositionLine()
{
    const GameStatus& status = GameStatus::share();
    line_.assign(labelName[kCannotFinish]).append(std::to_string(status.currentLand)).append(" - ");
    line_.append(std::to_string(status.currentArea + 1)).append(" )");
    labels[2]->SetText(line_);
}

void GameOverMenu::Show()
{
    Prepare();
    const GameStatus& status = GameStatus::share();
    PutPositionLine();
    if (const BattleControl* battle = BattleControl::share()) {
        isBaseFallen = battle->isStarBaseFallen();
    }
    labels[3]->SetText(labelName[isBaseFallen ? kBaseFallen : kNoTanks]);
    line_.assign("x ").append(std::to_string(status.earnedCoins()));
    numberOfCoin->SetText(line_);

    // Recorded and saved before the menu takes any press.
    CampaignProgress::Record(CampaignProgress::ResultOfBattle(false));

    // The lines are hidden before the menu is shown, so none of them flashes up ahead of its turn.
    // The invite button is not among them and stands there from the start, which is why the keys
    // are held back below.
    labels[0]->sceneObject().SetActive(false);
    labels[2]->sceneObject().SetActive(false);
    labels[3]->sceneObject().SetActive(false);
    coinGroup->SetActive(false);
    confirmButton->sceneObject().SetActive(false);
    retryButton->sceneObject().SetActive(false);
    // The keys wait for the whole menu: the fire key of the battle just lost would press the invite.
    takesKeys = false;
    CCMenu::Show();
    StartReveal();
}

// Counted from the start, the title and the reason come after 1 second, the coins after 2, the
// position after 3 and the two buttons after 4. A line hidden in Show has to be turned on here, or
// it stays out of sight.
engine::Sequence GameOverMenu::Reveal()
{
    co_await engine::WaitForSeconds{1};
    labels[0]->sceneObject().SetActive(true);
    labels[3]->sceneObject().SetActive(true);
    co_await engine::WaitForSeconds{1};
    coinGroup->SetActive(true);
    co_await engine::WaitForSeconds{1};
    labels[2]->sceneObject().SetActive(true);
    co_await engine::WaitForSeconds{1};
    confirmButton->sceneObject().SetActive(true);
    retryButton->sceneObject().SetActive(true);
    // Return on the whole menu plays again.
    takesKeys = true;
    // The focus goes to the retry button only now, once the button is active and the keys are
    // taken again.
    Focus(retryButton->button);
}

// Nothing is left to save here, because Show recorded the result before the menu opened.
void GameOverMenu::OnConfirmButtonClick() { DeviceCallManager::share().ChangeScene("MainScene"); }

// The land and area come from the status and the number of players from the last setup; NewBattle
// supplies the rest.
void GameOverMenu::OnClickRetryButton()
{
    const GameStatus& status = GameStatus::share();
    const BattleSetup& last = CampaignProgress::current();
    BattleSetup setup = CampaignProgress::NewBattle(status.currentLand, status.currentArea, last.twoPlayers);
    // The run's own options go on; a seed would only replay the wave just lost.
    setup.autoplay = last.autoplay;
    // `last` is a reference to the current setup, so all that is wanted from it is copied before
    // Begin is given the new one. Begin in turn comes before the scene change, so that the new
    // battle is set when its scene starts.
    setup.map = last.map;
    CampaignProgress::Begin(setup);
    DeviceCallManager::share().ChangeScene("GameScene");
}

void GameOverMenu::OnClickInvite()
{
    // Makes sure the title is there and in the current language, whether or not the menu has been
    // shown.
    Prepare();
    const std::string note =
        ShareManager::ShareLink(labelName[kInviteTitle], GameConfig::gameTitle(), GameConfig::invitationLink());
    // The sharing is already done at this point; without a notice only the message to the player
    // is dropped.
    if (notice) {
        notice->Show(note);
    }
}

} // namespace game

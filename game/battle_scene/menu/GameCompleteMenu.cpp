/*
 * Turns a won battle into points, a best score and recorded campaign progress, then reveals the
 * results step by step. Prepare does the work that depends on the language and can run well before
 * the victory; Show calls it again, fills in the real values, records the outcome and starts
 * Reveal. Both buttons end in PlayNext, which begins the chosen battle and loads the scene.
 */
#include "game/battle_scene/menu/GameCompleteMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/battle/BattleControl.h"
#include "game/core/CCButton.h"
#include "game/core/Campaign.h"
#include "game/core/MenuFactory.h"
#include "game/device/DeviceCallManager.h"
#include "game/progress/BestScore.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

// These values index labelName, so their order must follow the list in TextsOf. kTextCount stays
// last because it counts the entries before it.
enum Text { kReplay, kEarned, kScore, kNextArea, kNextLevel, kCompleted, kPoints, kBest, kTextCount };

std::array<std::string_view, GameCompleteMenu::kTextCount> TextsOf(int language)
{
    auto pick = [language](std::string_view en, std::string_view zht, std::string_view zhs) {
        return CCMenu::InLanguage(language, en, zht, zhs);
    };
    // Stops the build when a caption is added to the enum but the array in the header keeps its
    // size. It does not notice two captions in the wrong order.
    static_assert(kTextCount == GameCompleteMenu::kTextCount);
    return {pick("Re-Play", "重玩", "重玩"),          pick("Earned : ", "得到 :", "得到 :"),
            pick("Score : ", "評分 :", "评分 :"),       pick("Next Area", "下一地區", "下一地区"),
            pick("Next Level", "下一階段", "下一阶段"), pick("Completed", "完成", "完成"),
            pick("Points : ", "分數 : ", "分数 : "),    pick("Best : ", "最高 : ", "最高 : ")};
}

/// Room for the longest line the menu puts together (a result or the points, in any language).
constexpr size_t kLongestLine = 96;

} // namespace

GameCompleteMenu* GameCompleteMenu::Create(const MenuFactory& kit, engine::SceneObject* parent)
{
    engine::SceneObject* object = kit.Menu(parent, "GameCompleteMenu", {600, 460});
    auto* menu = object->AddComponent<GameCompleteMenu>();
    menu->label[0] = kit.Label(object, "Result", {0, 165}, 40, MenuFactory::kTitleColor, 540);

    const MenuFactory::CountRow coins = kit.Count(object, "Coins", {0, 90}, "coin-icon", {32, 32});
    menu->coinGroup = coins.group;
    menu->label[1] = coins.caption;
    menu->coinLabel = coins.count;
    const MenuFactory::CountRow stars = kit.Count(object, "Stars", {0, 25}, "star-filled", {40, 40});
    menu->starGroup = stars.group;
    menu->label[2] = stars.caption;
    menu->starLabel = stars.count;

    menu->pointsLabel = kit.Label(object, "Points", {0, -42}, 26, MenuFactory::kTitleColor, 540);

    menu->exitButton = kit.Button(object, "Replay", {-135, -150}, "button-gold", {240, 64});
    menu->exitButton->ConfigButton(object, "OnClickReplayButton", 0);
    menu->nextButton = kit.Button(object, "Next", {135, -150}, "button-green", {240, 64});
    menu->nextButton->ConfigButton(object, "OnClickNextButton", 0);
    menu->firstFocus = menu->nextButton->button; // Return goes on, as the green button does
    // Taken once here, so later assign and append calls on line_ stay within the buffer as long as
    // a line fits in 96 bytes. Traditional and simplified Chinese characters take three bytes each
    // in UTF-8.
    menu->line_.reserve(kLongestLine);
    for (engine::UILabel* line : {menu->label[0], menu->coinLabel, menu->starLabel, menu->pointsLabel}) {
        line->ReserveText(kLongestLine);
    }
    return menu;
}

GameCompleteMenu::GameCompleteMenu()
{
    On("OnClickNextButton", &GameCompleteMenu::OnClickNextButton);
    On("OnClickReplayButton", &GameCompleteMenu::OnClickReplayButton);
}

void GameCompleteMenu::Prepare()
{
    MakeRevealAhead();
    const int language = GameControl::share().language();
    // False means the texts for this language exist already, so a repeated call ends here.
    // MakeRevealAhead stands before the test and therefore runs on each call.
    if (!TakeLanguage(language)) {
        return;
    }
    labelName = TextsOf(language);
    // The texts that do not depend on the outcome are put in and drawn now.
    nextButton->ChangeText(labelName[CampaignProgress::FinishesArea() ? kNextArea : kNextLevel]);
    exitButton->ChangeText(labelName[kReplay]);
    label[1]->SetText(labelName[kEarned]);
    label[2]->SetText(labelName[kScore]);
    PutResultLine();
    DrawAhead({nextButton->label, exitButton->label, label[0], label[1], label[2]});
    // The counts are drawn into pictures made now, as wide as their widest values.
    coinLabel->SetCounter("x 8888");
    starLabel->SetCounter("x 8");
    // Has the same five spaces between the two parts as the line in Show, so the width measured
    // here also fits the real one, up to five digits each.
    line_.assign(labelName[kPoints]).append("88888     ").append(labelName[kBest]).append("88888");
    pointsLabel->SetCounter(line_);
}

void GameCompleteMenu::PutResultLine()
{
    const GameStatus& status = GameStatus::share();
    const int land = status.currentLand;
    // The land is printed as stored, while area and level count from zero and get 1 added. Land 50
    // with area 0 and level 1 gives "Completed 50 - 1 : 2/" and then the number of levels.
    line_.assign(labelName[kCompleted]).append(" ").append(std::to_string(land));
    line_.append(" - ").append(std::to_string(status.currentArea + 1));
    if (land >= 50) {
        line_.append(" : ").append(std::to_string(status.currentLevel + 1));
        line_.append("/").append(std::to_string(Campaign::LevelsPerArea(land)));
    }
    label[0]->SetText(line_);
}

void GameCompleteMenu::Show()
{
    Prepare();
    const GameStatus& status = GameStatus::share();
    const int land = status.currentLand;
    const int area = status.currentArea;

    // Kept in a member because Reveal reads it seconds later, when Show has long returned.
    isNextArea = CampaignProgress::FinishesArea();
    // Prepare may have returned early with captions chosen for an earlier state, so the texts that
    // depend on the outcome are set again.
    nextButton->ChangeText(labelName[isNextArea ? kNextArea : kNextLevel]);
    exitButton->ChangeText(labelName[kReplay]);
    PutResultLine();
    label[1]->SetText(labelName[kEarned]);
    line_.assign("x ").append(std::to_string(status.earnedCoins()));
    coinLabel->SetText(line_);
    const BattleResult outcome = CampaignProgress::ResultOfBattle(true);
    // Keeps the bonus between 0 and 1500 points and the star count within one digit. The outcome
    // recorded below keeps its own score, unclamped.
    const int stars = std::clamp(outcome.score, 0, 3);
    if (isNextArea) {
        label[2]->SetText(labelName[kScore]);
        line_.assign("x ").append(std::to_string(stars));
        starLabel->SetText(line_);
    }
    if (const BattleControl* battle = BattleControl::share()) {
        enemyPoints = battle->points();
    }
    // Enemies worth 300 and two stars give 300 + 500 * 2 = 1300. Without a running battle
    // enemyPoints keeps the value it had.
    points = enemyPoints + kPointsPerStar * stars;
    // Offered before the line is put together, so a new record already shows as the best.
    bestPoints = BestScore::Offer(land, area, points);
    line_.assign(labelName[kPoints]).append(std::to_string(points)).append("     ");
    line_.append(labelName[kBest]).append(std::to_string(bestPoints));
    pointsLabel->SetText(line_);

    // Everything starts hidden and Reveal brings it back. The star group stays hidden when the
    // area is not finished.
    nextButton->sceneObject().SetActive(false);
    exitButton->sceneObject().SetActive(false);
    label[0]->sceneObject().SetActive(false);
    coinGroup->SetActive(false);
    starGroup->SetActive(false);
    pointsLabel->sceneObject().SetActive(false);

    // Recorded and saved before the menu takes any press: leaving the game now keeps the coins and the result.
    CampaignProgress::Record(outcome);

    CCMenu::Show();
    StartReveal();
}

engine::Sequence GameCompleteMenu::Reveal()
{
    // The result appears after 1 second and the coins after 2. A finished area shows its stars at
    // 3 and the points with both buttons at 4; otherwise those come at 3.
    co_await engine::WaitForSeconds{1};
    label[0]->sceneObject().SetActive(true);
    co_await engine::WaitForSeconds{1};
    coinGroup->SetActive(true);
    co_await engine::WaitForSeconds{1};
    if (isNextArea) {
        starGroup->SetActive(true);
        co_await engine::WaitForSeconds{1};
    }
    pointsLabel->sceneObject().SetActive(true);
    nextButton->sceneObject().SetActive(true);
    exitButton->sceneObject().SetActive(true);
}

void GameCompleteMenu::OnClickNextButton() { PlayNext(CampaignProgress::NextBattle()); }

void GameCompleteMenu::OnClickReplayButton() { PlayNext(CampaignProgress::SameBattle()); }

void GameCompleteMenu::PlayNext(const BattleSetup& setup)
{
    // Must come before the scene change, so that the battle being loaded finds this setup as the
    // current one.
    CampaignProgress::Begin(setup);
    DeviceCallManager::share().ChangeScene("GameScene");
}

} // namespace game

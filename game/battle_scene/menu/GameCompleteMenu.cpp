#include "game/battle_scene/menu/GameCompleteMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/core/CCButton.h"
#include "game/core/Campaign.h"
#include "game/core/MenuFactory.h"
#include "game/device/DeviceCallManager.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

enum Text { kReplay, kEarned, kScore, kNextArea, kNextLevel, kCompleted, kTextCount };

std::vector<std::string> TextsOf(int language)
{
    auto pick = [language](std::string_view en, std::string_view zht, std::string_view zhs) {
        return std::string(CCMenu::InLanguage(language, en, zht, zhs));
    };
    return {pick("Re-Play", "重玩", "重玩"),          pick("Earned : ", "得到 :", "得到 :"),
            pick("Score : ", "評分 :", "评分 :"),       pick("Next Area", "下一地區", "下一地区"),
            pick("Next Level", "下一階段", "下一阶段"), pick("Completed", "完成", "完成")};
}

} // namespace

GameCompleteMenu* GameCompleteMenu::Create(const MenuFactory& kit, engine::SceneObject* parent)
{
    engine::SceneObject* object = kit.Menu(parent, "GameCompleteMenu", {600, 420});
    auto* menu = object->AddComponent<GameCompleteMenu>();
    menu->label[0] = kit.Label(object, "Result", {0, 140}, 40, MenuFactory::kTitleColor, 540);

    const MenuFactory::CountRow coins = kit.Count(object, "Coins", {0, 56}, "coin-icon", {32, 32});
    menu->coinGroup = coins.group;
    menu->label[1] = coins.caption;
    menu->coinLabel = coins.count;
    const MenuFactory::CountRow stars = kit.Count(object, "Stars", {0, -20}, "star-filled", {40, 40});
    menu->starGroup = stars.group;
    menu->label[2] = stars.caption;
    menu->starLabel = stars.count;

    menu->exitButton = kit.Button(object, "Replay", {-135, -130}, "button-gold", {240, 64});
    menu->exitButton->ConfigButton(object, "OnClickReplayButton", 0);
    menu->nextButton = kit.Button(object, "Next", {135, -130}, "button-green", {240, 64});
    menu->nextButton->ConfigButton(object, "OnClickNextButton", 0);
    return menu;
}

GameCompleteMenu::GameCompleteMenu()
{
    On("OnClickNextButton", &GameCompleteMenu::OnClickNextButton);
    On("OnClickReplayButton", &GameCompleteMenu::OnClickReplayButton);
}

void GameCompleteMenu::Show()
{
    GameStatus& status = GameStatus::share();
    labelName = TextsOf(GameControl::share().language());
    const int land = status.currentLand;
    const int area = status.currentArea;
    const int level = status.currentLevel;

    const int levels = Campaign::LevelsPerArea(land);
    isNextArea = levels == 1 || level == levels - 1;
    nextButton->ChangeText(labelName[isNextArea ? kNextArea : kNextLevel]);
    exitButton->ChangeText(labelName[kReplay]);

    std::string result = labelName[kCompleted] + " " + std::to_string(land) + " - " + std::to_string(area + 1);
    if (land >= 50) {
        result += " : " + std::to_string(level + 1) + "/" + std::to_string(levels);
    }
    label[0]->SetText(result);
    label[1]->SetText(labelName[kEarned]);
    coinLabel->SetText("x " + std::to_string(status.earnedCoins()));
    if (isNextArea) {
        label[2]->SetText(labelName[kScore]);
        RecordFinishedArea(land, area);
    }

    nextButton->sceneObject().SetActive(false);
    exitButton->sceneObject().SetActive(false);
    label[0]->sceneObject().SetActive(false);
    coinGroup->SetActive(false);
    starGroup->SetActive(false);

    // Lives for the next battle: a run never starts a battle without a tank to play.
    if (GameControl::share().IsTwoPlayMode()) {
        if (status.playerLife <= 0 && status.helperLife <= 0) {
            status.playerLife = 1;
            status.helperLife = 1;
        }
    } else if (status.playerLife <= 0) {
        status.playerLife = 1;
    }

    // Saved before the menu takes any press: leaving the game now keeps the coins and the result.
    status.coins = GameStatus::Sum(status.coins, status.earnedCoins());
    status.SetEarnedCoins(0);
    status.SaveBasicData();

    CCMenu::Show();
    StartSequence(Reveal());
}

void GameCompleteMenu::RecordFinishedArea(int land, int area)
{
    GameStatus& status = GameStatus::share();
    const int difficulty = GameControl::share().difficulty();
    const int stars = std::clamp(status.score, 0, 3);
    starLabel->SetText("x " + std::to_string(stars));
    if (status.LoadLastLandArea(land, difficulty) < area + 1) {
        status.SaveLastLandArea(land, difficulty, area + 1);
    }
    const int stored = status.LoadStarAtLandArea(land, area, difficulty);
    if (stored == 0 || stored < stars) {
        status.SaveStarAtLandArea(stars, land, area, difficulty, true);
        status.CalculateLandCompletePercentage(land, difficulty);
    }
}

engine::Sequence GameCompleteMenu::Reveal()
{
    co_await engine::WaitForSeconds{1};
    label[0]->sceneObject().SetActive(true);
    co_await engine::WaitForSeconds{1};
    coinGroup->SetActive(true);
    co_await engine::WaitForSeconds{1};
    if (isNextArea) {
        starGroup->SetActive(true);
        co_await engine::WaitForSeconds{1};
    }
    nextButton->sceneObject().SetActive(true);
    exitButton->sceneObject().SetActive(true);
}

void GameCompleteMenu::OnClickNextButton()
{
    GameStatus& status = GameStatus::share();
    if (isNextArea) {
        if (status.currentArea >= Campaign::kAreasPerLand - 1) {
            status.currentArea = 0;
            if (status.currentLand < Campaign::kLastLand) {
                ++status.currentLand;
            }
        } else {
            ++status.currentArea;
        }
        status.currentLevel = 0;
    } else {
        ++status.currentLevel;
    }
    DeviceCallManager::share().ChangeScene("GameScene");
}

void GameCompleteMenu::OnClickReplayButton() { DeviceCallManager::share().ChangeScene("GameScene"); }

} // namespace game

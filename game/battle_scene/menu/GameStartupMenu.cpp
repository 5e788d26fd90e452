/*
 * Shows where the battle is and counts its first seconds down. Show fills the labels from the game
 * status, resets the count and starts CountDown, which then runs on its own and shares count and
 * hasSound with the rest of the menu.
 */
#include "game/battle_scene/menu/GameStartupMenu.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/battlefield/SoundManager.h"
#include "game/core/MenuFactory.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

GameStartupMenu* GameStartupMenu::Create(const MenuFactory& kit, engine::SceneObject* parent)
{
    // No shade: the player looks at the board while counting down.
    engine::SceneObject* object = kit.Menu(parent, "GameStartupMenu", {460, 300}, {0, 0}, false);
    auto* menu = object->AddComponent<GameStartupMenu>();
    menu->label[0] = kit.Label(object, "Position", {0, 96}, 40, MenuFactory::kTitleColor, 420);
    menu->label[1] = kit.Label(object, "Level", {0, 48}, 28, MenuFactory::kTextColor, 420);
    menu->label[2] = kit.Label(object, "Ready", {0, -12}, 48, MenuFactory::kTextColor, 420);
    menu->label[3] = kit.Label(object, "Count", {0, -90}, 64, MenuFactory::kTitleColor);
    return menu;
}

void GameStartupMenu::Show()
{
    const int language = GameControl::share().language();
    const GameStatus& status = GameStatus::share();
    const int land = status.currentLand;

    // The area counts from zero and is shown one higher, the land as stored: land 3 with
    // currentArea 0 reads "Area 3 - 1".
    label[0]->SetText(std::string(InLanguage(language, "Area", "地區", "地区")) + " " + std::to_string(land) + " - " +
                      std::to_string(status.currentArea + 1));
    // A board the player built has no place in the campaign, so its name replaces the position
    // just set.
    if (CampaignProgress::current().builtBoard) {
        label[0]->SetText(InLanguage(language, "Your Own Board", "自建地圖", "自建地图"));
    }
    const std::string levelWord(InLanguage(language, "Level", "階段", "阶段"));
    const std::string level = levelWord + " " + std::to_string(status.currentLevel + 1);
    // The total depends on the land: 3 from land 90 up, 2 from 50 to 89, and no level line below
    // that. Land 50 with currentLevel 1 reads "Level 2 / 2".
    if (land >= 90) {
        label[1]->SetText(level + " / 3");
    } else if (land >= 50) {
        label[1]->SetText(level + " / 2");
    } else {
        label[1]->SetText("");
    }
    label[2]->SetText(InLanguage(language, "Ready!", "準備!", "准备!"));
    count = 3;
    // Clears the number left from an earlier showing, since the first new one comes a second
    // later.
    label[3]->SetText("");
    CCMenu::Show();
    StartSequence(CountDown());
}

// Puts up 3, 2 and 1 after one, two and three seconds, and leaves count at 0.
engine::Sequence GameStartupMenu::CountDown()
{
    hasSound = GameControl::share().IsSoundOn();
    for (int step = 0; step < 3; ++step) {
        co_await engine::WaitForSeconds{1};
        label[3]->SetText(std::to_string(count));
        --count;
        // Tested anew at each number, because SoundSwitched may change hasSound during the waits.
        if (hasSound) {
            if (SoundManager* sound = SoundManager::share()) {
                sound->PlaySound(SoundManager::kCountDownTick);
            }
        }
    }
}

} // namespace game

// The battle scene's pages of the tour.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Item.h"
#include "game/battle/Tank.h"
#include "game/battle/TankControl.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/ControlButton.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battle_scene/StockTip.h"
#include "game/core/MapCore.h"
#include "game/battle_scene/menu/ControlsCard.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/Tour.h"
#include "game/scenes/TourCue.h"

namespace game {

namespace {

/// Frames from the scene's start until play has begun (the count-down lasts 4 seconds).
constexpr int kPlaying = 290;

/// Once play has begun, `action` on the scene's controller.
std::function<void()> WhenPlaying(std::function<void(GameSceneControl&)> action)
{
    // Nested closures: calling the outer one sets a cue, and the cue runs the action kPlaying
    // frames later. The action is copied into both, so neither refers to the parameter after this
    // function returns.
    return [action] {
        TourCue::After(kPlaying, [action] {
            // Looked up when the cue fires, not when the page is added, because no battle scene
            // need exist at that time. If there is none, the action is dropped.
            if (GameSceneControl* control = GameSceneControl::share()) {
                action(*control);
            }
        });
    };
}

/// A run as the stage menu starts one, by a player who has seen the controls card: lives and a little of
/// each power-up in stock.
void StartRun(bool twoPlayers, bool joystick)
{
    ControlsCard::SetSeen(true);
    GameControl::share().SetIsJoystick(joystick);
    CampaignProgress::Begin(CampaignProgress::NewBattle(0, 2, twoPlayers));
    GameStatus& status = GameStatus::share();
    status.levelup = 3;
    status.shield = 2;
    status.repair = 1;
    status.radiation = 0;
    status.timeStop = 5;
    status.helper = 1;
    status.SetEarnedCoins(40);
}

} // namespace

void Tour::AddBattleScenePages()
{
    const std::string game(SceneBuilders::kGameScene);
    auto single = [] { StartRun(false, false); };
    // The controls card of a new player's first battle: keys, keys for two, and touch.
    struct CardPage {
        const char* name;
        bool twoPlayers;
        bool touch;
    };
    for (const CardPage card : {CardPage{"battle-controls", false, false}, CardPage{"battle-controls-two", true, false},
                                CardPage{"battle-controls-touch", false, true}}) {
        AddPage({card.name, game, nullptr, 60, false,
                 [twoPlayers = card.twoPlayers] {
                     StartRun(twoPlayers, false);
                     ControlsCard::SetSeen(false);
                 },
                 card.touch});
    }
    AddPage({"battle-startup", game, nullptr, 90, false, single});
    AddPage({"battle", game, nullptr, kPlaying + 60, false, single});
    AddPage({"battle-joystick", game, nullptr, kPlaying + 60, false, [] { StartRun(false, true); }});
    AddPage({"battle-two-players", game, nullptr, kPlaying + 60, false, [] { StartRun(true, false); }});
    AddPage({"battle-option", game, WhenPlaying([](GameSceneControl& c) { c.LoadOptionMenu(); }), kPlaying + 10,
             false, single});
    AddPage({"battle-quit", game, WhenPlaying([](GameSceneControl& c) {
                 c.LoadOptionMenu();
                 c.sceneObject().SendMessage("LoadQuitGameMenu");
             }),
             kPlaying + 10, false, single});
    AddPage({"battle-capture", game, WhenPlaying([](GameSceneControl& c) {
                 if (c.uiControl) {
                     c.uiControl->CaptureButton();
                 }
             }),
             kPlaying + 20, false, single});
    // A tank blowing up, a sixth of a second in: the flash, the burst and the camera's jolt.
    AddPage({"battle-explosion", game, WhenPlaying([](GameSceneControl& c) {
                 if (BattleControl* battle = c.battleControl; battle && battle->mainTank) {
                     TankControl* tank = battle->mainTank;
                     tank->shieldTimer = 0;
                     while (!tank->isDead) {
                         tank->OnBulletHit(GameDefine::TankSide::ENEMY, 2);
                     }
                 }
             }),
             kPlaying + 10, false, single});
    // The mouse resting on stock button 2: the shield's name and use under the stock.
    AddPage({"battle-stock-tip", game, WhenPlaying([](GameSceneControl&) {
                 engine::SceneObject* tipObject = engine::FindObject("Stock Tip");
                 StockTip* tip = tipObject ? tipObject->GetComponent<StockTip>() : nullptr;
                 engine::Engine* engine = engine::Engine::TryCurrent();
                 if (!tip || !tip->root || !engine || !tip->buttons[1] || !tip->buttons[1]->box()) {
                     return;
                 }
                 const engine::Vector3 at = tip->buttons[1]->box()->sceneObject().transform().position();
                 const engine::Vector3 screen = tip->root->WorldToScreenPoint(at);
                 engine->input().MouseMove({screen.x, screen.y});
             }),
             kPlaying + 10, false, single});
    // A shield picked up a third of a second ago: its name floating up over the tank.
    AddPage({"battle-pick-up", game, WhenPlaying([](GameSceneControl& c) {
                 BattleControl* battle = c.battleControl;
                 if (!battle || !battle->mainTank || !battle->mainTank->tank) {
                     return;
                 }
                 if (Item* item = battle->GetItem(MapCore::ITEM_SHIELD)) {
                     battle->ItemCapture(battle->mainTank->tank, item);
                 }
             }),
             kPlaying + 20, false, single});
    AddPage({"battle-complete", game, WhenPlaying([](GameSceneControl& c) { c.LoadGameCompletedMenu(); }),
             kPlaying + 300, false, single});
    AddPage({"battle-over", game, WhenPlaying([](GameSceneControl& c) { c.LoadGameOverMenu(); }), kPlaying + 320,
             false, single});
}

} // namespace game

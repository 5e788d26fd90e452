// What the battle tells the heads-up display: lives in reserve, enemies still to come, the helper's button.
#include "BattleRulesFixture.h"
#include "engine/ui/UILabel.h"
#include "game/battlefield/TankLabel.h"

namespace battle_test {
namespace {

using game::MapCore;

// Records each call as a word in one list, so a test can compare the whole history, including
// order and repeats, and not just the final state.
class HeadsUpProbe : public game::BattleHeadsUp {
public:
    void EnableHelpControlButton() override { calls.push_back("enable"); }
    void DisableHelpControlButton() override { calls.push_back("disable"); }
    void HelpCanMove(bool state) override { calls.push_back(state ? "can move" : "held"); }
    void DisableHelpButton() override { calls.push_back("no help"); }
    void GamePause(bool pauseState) override { calls.push_back(pauseState ? "pause" : "resume"); }
    std::vector<std::string> calls;
};

// Joins a recording display to the battle, with real labels whose text can be read back.
class HeadsUpRules : public BattleRules {
protected:
    void SetUp() override
    {
        BattleRules::SetUp();
        hud = {};
        hud.mainTankLabel = Label();
        hud.helperTankLabel = Label();
        for (auto& label : hud.enemyTankLabel) {
            label = Label();
        }
        // Has to be set before a test calls StartBattle(), because the battle may already call the
        // display while starting.
        headsUp = &hud;
    }
    static game::TankLabel* Label()
    {
        engine::SceneObject* object = engine::CreateObject("Label");
        auto* label = object->AddComponent<game::TankLabel>();
        label->amount = engine::CreateObject("Amount", object)->AddComponent<engine::UILabel>();
        return label;
    }
    static std::string Shown(const game::TankLabel* label) { return label->amount->text(); }
    HeadsUpProbe hud;
};

TEST_F(HeadsUpRules, LabelsShowLivesInReserveAndEnemiesStillToCome)
{
    status->helperLife = 2;
    StartBattle(OpenMap(), 1, {1, 1, 5});
    EXPECT_EQ(hud.calls, std::vector<std::string>{}) << "the helper has lives: its button stays";
    Frames(1);
    EXPECT_EQ(Shown(hud.mainTankLabel), "2");
    // The tank on the field is not counted as reserve: two helper lives show as 1.
    EXPECT_EQ(Shown(hud.helperTankLabel), "1");
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"enable"}));
    const int typeOneLeft = battle->enemyAmount()[0];
    // The expected number is read from the battle, not fixed, and a count of zero must appear as
    // empty text instead of "0".
    EXPECT_EQ(Shown(hud.enemyTankLabel[0]), typeOneLeft > 0 ? std::to_string(typeOneLeft) : "");

    // The helper's last life goes: its button with it.
    helper->shieldTimer = 0;
    // Shields stop bullets, so the timer is cleared before each hit. The first hit costs one life
    // and the next frame brings the helper back with a second "enable"; the second hit takes the
    // last life and gives "disable".
    helper->OnBulletHit(TankSide::ENEMY, 2);
    Frames(1);
    helper->shieldTimer = 0;
    helper->OnBulletHit(TankSide::ENEMY, 2);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"enable", "enable", "disable"}));
    EXPECT_EQ(Shown(hud.helperTankLabel), "") << "no life in reserve: the label is empty";

    battle->HelperSwitchState();
    battle->HelperSwitchState();
    battle->GamePause(true);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"enable", "enable", "disable", "held", "can move", "pause"}));
    battle->UseItem(MapCore::ITEM_HELP, nullptr);
    EXPECT_EQ(hud.calls.back(), "no help");
    Frames(1);
    EXPECT_FALSE(helper->isDead) << "three new lives: the helper comes back";
    // Help adds three lives to none, and the returning tank uses one, which leaves 2 in reserve.
    EXPECT_EQ(Shown(hud.helperTankLabel), "2");
}

// No frame is run here: the call has to come from starting the battle itself.
TEST_F(HeadsUpRules, ABattleWithoutHelperLivesHidesTheHelperButtonAtOnce)
{
    status->helperLife = 0;
    StartBattle(OpenMap());
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"disable"}));
}

} // namespace
} // namespace battle_test

// Items: the count-down, drops, pick-ups and every item's effect, from the field and from the stock.
#include <limits>

#include "BattleRulesFixture.h"
#include "engine/render/TextMesh.h"
#include "game/battle/PickUpNames.h"

namespace battle_test {
namespace {

using game::Item;
using game::MapCore;
using game::TankControl;

// Runs items through a whole battle on an open board: an item is dropped, driven over or used
// directly, and the test then reads lives, coins, tank levels, timers and the item itself. DropAt
// takes an item from the battle and starts its life on a block, while UseItem applies an effect by
// code and returns how much was consumed. Modes, lives and language are set before StartBattle,
// and a frame runs before anything is used. Where a test needs a second battle, TearDown and SetUp
// rebuild the fixture, so earlier pointers must be fetched anew.
class ItemRules : public BattleRules {
protected:
    Item* DropAt(int code, Location block)
    {
        Item* item = battle->GetItem(code);
        EXPECT_NE(item, nullptr);
        item->isUnused = true;
        item->transform().SetLocalPosition(objects.map->GetItemMapPosition(block));
        item->StartCountDown();
        return item;
    }
};

TEST_F(ItemRules, AnItemLiesSteadyThenBlinksSlowlyThenFastAndGoesAt16_35Seconds)
{
    StartBattle(OpenMap());
    Frames(1);
    Item* item = DropAt(MapCore::ITEM_SHIELD, {10, 10});
    EXPECT_EQ(item->sceneObject().name(), "shield-item");
    EXPECT_EQ(item->image()->sortingOrder, 4) << "above the tanks";
    struct Mark {
        double at;
        bool faded;
    };
    double now = 0;
    // Marks are seconds since the drop, and the loop runs only the difference from the mark
    // before. The slow blink changes about every quarter second (faded at 11.3, full at 11.55,
    // faded at 11.8), the fast one about every tenth (14.3, 14.4, 14.5).
    for (const Mark& mark : {Mark{10.9, false}, Mark{11.3, true}, Mark{11.55, false}, Mark{11.8, true},
                             Mark{14.3, true}, Mark{14.4, false}, Mark{14.5, true}, Mark{16.3, true}}) {
        RunFor(mark.at - now);
        now = mark.at;
        SCOPED_TRACE(now);
        ASSERT_TRUE(item->sceneObject().activeSelf());
        EXPECT_EQ(item->isFaded(), mark.faded);
        EXPECT_FLOAT_EQ(item->image()->color.a, mark.faded ? 0.5f : 1.0f);
    }
    // 16.3 + 0.07 = 16.37 s, just past the end of the item's life at 16.35 s.
    RunFor(0.07);
    EXPECT_FALSE(item->sceneObject().activeSelf());
    EXPECT_FALSE(item->isUnused);
    EXPECT_EQ(objects.pool->PooledCount("Item"), 1) << "filed under the template's name again";
    EXPECT_EQ(battle->GetItem(MapCore::ITEM_COIN), item) << "and handed out again";
}

TEST_F(ItemRules, DestroyedEnemiesDropTheWavesItemsAndHelpBecomesACoinInTwoPlayerMode)
{
    for (bool twoPlayers : {false, true}) {
        SCOPED_TRACE(twoPlayers);
        control->SetIsTwoPlayMode(twoPlayers);
        // The three drops belong to the three tanks in order; the 0 in the middle means that tank
        // leaves nothing, so two items are expected from three kills.
        StartBattle(OpenMap(), 1, {1, 1, 1}, {MapCore::ITEM_HELP, 0, MapCore::ITEM_TIMESTOP});
        Frames(1);
        TankControl* enemy = battle->enemyTank()[0];
        std::vector<int> dropped;
        for (int kill = 0; kill < 3; ++kill) {
            // Columns 4, 7 and 10 keep the drops apart, and row 8 is what the height check below
            // counts on.
            PlaceTank(enemy, {4 + 3 * kill, 8}, 1, 0, 180);
            enemy->OnBulletHit(TankSide::PLAYER, 2);
            ASSERT_TRUE(enemy->isDead);
            Frames(1);
        }
        for (engine::SceneObject* child : objects.map->others->children()) {
            // Effects share this parent, so objects without an Item are passed over, and isUnused
            // leaves out items no longer lying there. The comparison below depends on the children
            // coming in drop order.
            if (Item* item = child->GetComponent<Item>(); item && item->isUnused) {
                dropped.push_back(item->index);
                EXPECT_EQ(child->transform().localPosition().y, objects.map->GetItemMapPosition(0, 8).y);
            }
        }
        const std::vector<int> expected{twoPlayers ? MapCore::ITEM_COIN : MapCore::ITEM_HELP, MapCore::ITEM_TIMESTOP};
        EXPECT_EQ(dropped, expected);
        TearDown();
        SetUp();
    }
}

TEST_F(ItemRules, APlayerTankDrivingOverAnItemTakesItAnEnemyDoesNot)
{
    StartBattle(OpenMap(), 1, {1, 1});
    Frames(1);
    TankControl* enemy = battle->enemyTank()[0];
    enemy->tankInputControl = &secondDriver();
    Item* underEnemy = DropAt(MapCore::ITEM_LEVELUP, {10, 6});
    PlaceTank(enemy, {10, 8}, 1, 0, 180);
    secondDriver().Hold(Direction::DOWN);
    Item* ahead = DropAt(MapCore::ITEM_LEVELUP, {2, 3});
    mainDriver().Hold(Direction::UP);
    mainTank->shieldTimer = 0;
    // At level-0 speed a second is 60 frames of 1.3 map units, 78 in all or 6.5 blocks of 12, so
    // the player passes row 3 from its start in row 0.
    RunFor(1.0);
    EXPECT_EQ(mainTank->level, 1);
    EXPECT_EQ(mainTank->tank->index, 22);
    EXPECT_FALSE(ahead->isUnused);
    EXPECT_FALSE(ahead->sceneObject().activeSelf());
    EXPECT_TRUE(underEnemy->isUnused) << "enemies never pick up items";
    EXPECT_TRUE(underEnemy->sceneObject().activeSelf());
}

TEST_F(ItemRules, APickedUpItemsNameFloatsUpFromTheTankForASecond)
{
    control->SaveGameLanguage(1);
    StartBattle(OpenMap(), 1, {1});
    Frames(60);
    game::PickUpNames* names = battle->pickUpNames;
    ASSERT_NE(names, nullptr);
    // Item codes start at 1, so the label of a code sits one place lower; the shadows use the same
    // places.
    engine::TextMesh* shield = names->labels[MapCore::ITEM_SHIELD - 1];
    EXPECT_EQ(shield->text, "護盾") << "in the player's language";
    EXPECT_EQ(shield->color.a, 0.0f) << "invisible until picked up";
    battle->ItemCapture(mainTank->tank, DropAt(MapCore::ITEM_SHIELD, {2, 3}));
    Frames(1);
    EXPECT_TRUE(names->isShowing(MapCore::ITEM_SHIELD));
    EXPECT_FALSE(names->isShowing(MapCore::ITEM_LEVELUP));
    const engine::Vector3 tank = mainTank->tank->transform().position();
    const float start = shield->transform().position().y;
    EXPECT_GT(start, tank.y + 10) << "above the tank";
    EXPECT_NEAR(shield->transform().position().x, tank.x, 1e-3f);
    // Pale letters vanish on snow and sand: a dark copy just under them reads on every floor.
    const engine::TextMesh* edge = names->shadows[MapCore::ITEM_SHIELD - 1];
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->text, shield->text);
    EXPECT_LT(edge->sortingOrder, shield->sortingOrder) << "drawn under the name";
    EXPECT_LT(edge->color.r + edge->color.g + edge->color.b, 0.6f);
    EXPECT_NEAR(edge->transform().position().y, shield->transform().position().y, 1.0f);
    RunFor(0.5);
    EXPECT_GT(shield->transform().position().y, start) << "it rises";
    EXPECT_EQ(shield->color.a, 1.0f);
    EXPECT_GT(edge->color.a, 0.5f);
    EXPECT_NEAR(edge->transform().position().y, shield->transform().position().y, 1.0f) << "and its edge with it";
    // One frame, 0.5 s and 0.55 s make about 1.07 s since the pick-up, past the second for which
    // the name is shown.
    RunFor(0.55);
    EXPECT_FALSE(names->isShowing(MapCore::ITEM_SHIELD));
    EXPECT_EQ(shield->color.a, 0.0f) << "gone after a second";
    EXPECT_EQ(edge->color.a, 0.0f);
}

// UseItem is called with no tank here, and its result counts the effects spent: with views 21 and
// 22 in two-player mode a level up consumes 2, with 24 and 22 only 1, since a tank at the top
// gains nothing. Radiation and time stop need an enemy present, but a shielded one is enough.
TEST_F(ItemRules, StockUsesReportWhatTheyConsumed)
{
    struct Case {
        const char* name;
        bool twoPlayers;
        int code;
        int mainView;   ///< 0: the main tank is dead
        int secondView; ///< two-player mode: 0 dead
        int enemyShield; ///< -1: no enemy on the field
        int consumed;
    };
    const Case cases[] = {
        {"level up", false, MapCore::ITEM_LEVELUP, 21, 0, -1, 1},
        {"level up at the top", false, MapCore::ITEM_LEVELUP, 24, 0, -1, 0},
        {"level up, two players", true, MapCore::ITEM_LEVELUP, 21, 22, -1, 2},
        {"level up, two players, one at the top", true, MapCore::ITEM_LEVELUP, 24, 22, -1, 1},
        {"shield", false, MapCore::ITEM_SHIELD, 21, 0, -1, 1},
        {"shield, main tank dead", false, MapCore::ITEM_SHIELD, 0, 0, -1, 0},
        {"shield, two players", true, MapCore::ITEM_SHIELD, 21, 21, -1, 2},
        {"repair", false, MapCore::ITEM_REPAIR, 21, 0, -1, 1},
        {"radiation, no enemy", false, MapCore::ITEM_RADIATION, 21, 0, -1, 0},
        {"radiation, shielded enemy", false, MapCore::ITEM_RADIATION, 21, 0, 1, 1},
        {"radiation", false, MapCore::ITEM_RADIATION, 21, 0, 0, 1},
        {"time stop, no enemy", false, MapCore::ITEM_TIMESTOP, 21, 0, -1, 0},
        {"time stop", false, MapCore::ITEM_TIMESTOP, 21, 0, 0, 1},
        {"help", false, MapCore::ITEM_HELP, 21, 0, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->SetIsTwoPlayMode(c.twoPlayers);
        status->helperLife = c.twoPlayers ? 1 : 0;
        StartBattle(OpenMap(), 1, {6, 6});
        Frames(1);
        if (c.mainView) {
            // Player views 21 to 24 are levels 0 to 3, so the view alone gives the level.
            PlaceTank(mainTank, {2, 6}, c.mainView, c.mainView - 21);
        } else {
            mainTank->OnBulletHit(TankSide::ENEMY, 0); // still shielded from the spawn
            mainTank->shieldTimer = 0;
            mainTank->OnBulletHit(TankSide::ENEMY, 2);
            status->playerLife = 3; // it would respawn at the next frame
        }
        if (c.twoPlayers) {
            PlaceTank(helper, {12, 6}, c.secondView, c.secondView - 21);
        }
        TankControl* enemy = battle->enemyTank()[0];
        if (c.enemyShield < 0) {
            enemy->shieldTimer = 0;
            // A type 6 tank can take several hits, so it is hit until destroyed. No frame runs
            // between this and UseItem, which therefore finds the field without an enemy.
            while (!enemy->isDead) {
                enemy->OnBulletHit(TankSide::PLAYER, 30);
            }
        } else {
            // Level 2 leaves room to lose one: radiation on an unshielded enemy ends at level 1
            // with the tank alive.
            PlaceTank(enemy, {8, 10}, 6, 2, 180);
            enemy->shieldTimer = static_cast<float>(c.enemyShield);
        }
        EXPECT_EQ(battle->UseItem(c.code, nullptr), c.consumed);
        if (c.code == MapCore::ITEM_RADIATION && c.enemyShield == 0) {
            EXPECT_EQ(enemy->level, 1);
        }
        if (c.code == MapCore::ITEM_RADIATION && c.enemyShield == 1) {
            EXPECT_EQ(enemy->level, 2) << "shielded: consumed without effect";
        }
        if (c.code == MapCore::ITEM_TIMESTOP && c.enemyShield == 0) {
            EXPECT_FLOAT_EQ(enemy->brokenDownTimer, 15.0f);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ItemRules, AfterTheBattleIsDecidedNothingIsUsed)
{
    StartBattle(OpenMap(), 1, {1, 1});
    Frames(1);
    // One hit on the base loses the battle, although both enemies of the wave are still to be
    // beaten.
    objects.map->starBase->OnBulletHit();
    Frames(1);
    ASSERT_TRUE(battle->isGameOver());
    const int lives = status->playerLife;
    for (int code = MapCore::ITEM_COIN; code <= MapCore::ITEM_TIMESTOP; ++code) {
        EXPECT_EQ(battle->UseItem(code, nullptr), 0) << code;
    }
    EXPECT_EQ(status->playerLife, lives);
    EXPECT_EQ(status->earnedCoins(), 0);
    EXPECT_EQ(mainTank->level, 0);
}

TEST_F(ItemRules, LivesAndCoinsGoToTheRightPlayer)
{
    status->helperLife = 1;
    StartBattle(OpenMap());
    Frames(1);
    ASSERT_FALSE(helper->isDead);
    battle->UseItem(MapCore::ITEM_1UP, helper);
    EXPECT_EQ(status->playerLife, 4) << "one player: the helper's extra life is the player's";
    EXPECT_EQ(status->helperLife, 1);
    // Help gives the helper three lives, 1 + 3 = 4; the coins of both tanks go to one shared
    // count.
    battle->UseItem(MapCore::ITEM_HELP, mainTank);
    EXPECT_EQ(status->helperLife, 4);
    battle->UseItem(MapCore::ITEM_COIN, mainTank);
    battle->UseItem(MapCore::ITEM_COIN, helper);
    EXPECT_EQ(status->earnedCoins(), 2);
    TearDown();
    SetUp();

    control->SetIsTwoPlayMode(true);
    status->helperLife = 1;
    StartBattle(OpenMap());
    Frames(1);
    battle->UseItem(MapCore::ITEM_1UP, helper);
    EXPECT_EQ(status->helperLife, 2) << "two players: the second player's";
    EXPECT_EQ(status->playerLife, 3);
}

TEST_F(ItemRules, LivesAndCoinsAtTheTopOfTheirRangeStayThere)
{
    constexpr int kTop = std::numeric_limits<int>::max();
    status->playerLife = kTop;
    // One below the top, so adding help's three lives would overflow an int unless the sum is
    // capped; the other two counters already stand at the top.
    status->helperLife = kTop - 1;
    status->SetEarnedCoins(kTop);
    StartBattle(OpenMap());
    Frames(1);
    battle->UseItem(MapCore::ITEM_1UP, mainTank);
    battle->UseItem(MapCore::ITEM_HELP, mainTank);
    battle->UseItem(MapCore::ITEM_COIN, mainTank);
    EXPECT_EQ(status->playerLife, kTop);
    EXPECT_EQ(status->helperLife, kTop);
    EXPECT_EQ(status->earnedCoins(), kTop);
}

TEST_F(ItemRules, ARepairWaitsUntilNoTankIsNearTheBase)
{
    StartBattle(OpenMap(), 1, {1, 1});
    Frames(1);
    TankControl* enemy = battle->enemyTank()[0];
    enemy->tankInputControl = &secondDriver();
    PlaceTank(enemy, {9, 4}, 1, 0, 180); // the base is at (7, 2): 2 blocks off in both directions
    // The repair is consumed at once although it cannot start yet: the request is kept until the
    // area is clear.
    EXPECT_EQ(battle->UseItem(MapCore::ITEM_REPAIR, nullptr), 1);
    Frames(30);
    EXPECT_FALSE(objects.map->starBase->isRepairing());
    // Three columns off is far enough although the rows are still only two apart, so one clear
    // direction is sufficient. The repair then begins within three frames.
    PlaceTank(enemy, {10, 4}, 1, 0, 180);
    Frames(1);
    EXPECT_FALSE(objects.map->starBase->isRepairing()) << "one more frame after the area is clear";
    Frames(2);
    EXPECT_TRUE(objects.map->starBase->isRepairing());
}

} // namespace
} // namespace battle_test

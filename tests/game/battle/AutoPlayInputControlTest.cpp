// Autoplay of a player's tank: it fires at an enemy in clear line, never along its own base's line,
// never into a friend, finds its way to an enemy it cannot see yet, gets out of a bullet's way or shoots
// it down, guards the base before hunting, and fetches a shield lying near.
#include <algorithm>

#include "game/battle/AutoPlayInputControl.h"
#include "game/battle/Bullet.h"
#include "game/battle/Item.h"
#include "tests/game/battle/BattleRulesFixture.h"

namespace {

using battle_test::OpenMap;
using game::AutoPlayInputControl;
using game::TankControl;
using game::GameDefine::Direction;
using game::GameDefine::Location;

constexpr float kFrame = 1.0f / 60.0f;

class AutoPlay : public battle_test::BattleRules {
protected:
    /// The battle on `map` with play held, and a pilot on the main tank driven frame by frame by the test.
    AutoPlayInputControl* Build(const game::MapData& map)
    {
        StartBattle(map, 1); // the rest of the wave waits: nobody else shoots
        battle->isGameStart = false;
        auto* pilot = engine::CreateObject("Pilot")->AddComponent<AutoPlayInputControl>();
        pilot->SetEnabled(false);
        pilot->battle = battle;
        pilot->tankControl = battle->mainTank;
        return pilot;
    }

    /// Play goes on with the pilot at the wheel; every other tank stands still and holds its fire.
    void HandOver(AutoPlayInputControl* pilot)
    {
        battle->mainTank->tankInputControl = pilot;
        pilot->SetEnabled(true);
        for (TankControl* enemy : battle->enemyTank()) {
            enemy->tankInputControl->SetEnabled(false);
        }
        battle->helperTank->tankInputControl->SetEnabled(false);
        battle->isGameStart = true;
    }

    /// The enemy in slot `slot` fires once, now, the way it faces.
    game::Bullet* EnemyFires(int slot)
    {
        TankControl* enemy = battle->enemyTank()[static_cast<size_t>(slot)];
        enemy->Fire();
        return enemy->bullets.empty() ? nullptr : enemy->bullets.back();
    }
};

TEST_F(AutoPlay, FiresOnlyAtAnEnemyWithNeitherItsBaseNorAFriendInTheWay)
{
    struct Case {
        const char* what;
        bool baseBetween;
        bool friendBetween;
        bool fires;
    };
    for (const Case& c : std::initializer_list<Case>{{"an enemy in clear line", false, false, true},
                                                     {"its own star base before the enemy", true, false, false},
                                                     {"the helper before the enemy", false, true, false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        game::MapData map = OpenMap(20);
        if (c.baseBetween) {
            map.others[game::MapData::kStarBaseSlot] = {4, 11};
        }
        AutoPlayInputControl* pilot = Build(map);
        PlaceTank(battle->mainTank, {4, 6}, 21, 0, 0);
        PlaceTank(battle->enemyTank()[0], {4, 16}, 1, 0, 0);
        if (c.friendBetween) {
            PlaceTank(battle->helperTank, {4, 10}, 31, 0, 0);
        }
        Frames(1);
        pilot->Pilot(kFrame);
        EXPECT_EQ(pilot->isFire(), c.fires);
    }
}

TEST_F(AutoPlay, DrivesToAnEnemyOutOfSightAndShootsIt)
{
    // The enemy stands behind a rock post; the pilot has to come round it to get a clear shot.
    game::MapData map = OpenMap(20);
    for (int x = 2; x <= 7; ++x) {
        map.ground[static_cast<size_t>(11 * map.boardSize + x)] = game::MapCore::ELEMENT_ROCK;
    }
    AutoPlayInputControl* pilot = Build(map);
    PlaceTank(battle->mainTank, {4, 6}, 21, 0, 0);
    TankControl* enemy = battle->enemyTank()[0];
    PlaceTank(enemy, {4, 15}, 1, 0, 180);
    battle->mainTank->tankInputControl = pilot; // the pilot drives now
    pilot->SetEnabled(true);
    enemy->tankInputControl->SetEnabled(false); // the enemy stands still
    battle->isGameStart = true;
    bool fired = false;
    for (int frame = 0; frame < 60 * 10 && !enemy->isDead; ++frame) {
        Frames(1);
        fired = fired || pilot->isFire();
        EXPECT_FALSE(battle->mainTank->isDead) << "frame " << frame;
    }
    EXPECT_TRUE(fired);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_NE(battle->mainTank->targetLocation, (Location{4, 6}));
}

TEST_F(AutoPlay, StepsOutOfTheWayOfABulletItCannotShootDown)
{
    // A wide bullet a cell off the tank's line: shots only meet dead in line, so the answer is a step
    // away from the bullet's side.
    AutoPlayInputControl* pilot = Build(OpenMap(20));
    PlaceTank(battle->mainTank, {4, 6}, 21, 0, 0);
    PlaceTank(battle->enemyTank()[0], {5, 15}, 2, 0, 180);
    HandOver(pilot);
    ASSERT_NE(EnemyFires(0), nullptr);
    pilot->Pilot(kFrame);
    EXPECT_EQ(pilot->direction(), Direction::LEFT);
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_FALSE(battle->mainTank->isDead) << "frame " << frame;
    }
}

TEST_F(AutoPlay, ShootsDownABulletComingDeadInLine)
{
    // The enemy is beyond shooting range; its bullet is not. The pilot turns to the bullet and fires in
    // the same frame.
    AutoPlayInputControl* pilot = Build(OpenMap(20));
    PlaceTank(battle->mainTank, {4, 2}, 21, 0, 90);
    battle->mainTank->fireIdle = 0;
    TankControl* enemy = battle->enemyTank()[0];
    PlaceTank(enemy, {4, 17}, 1, 0, 180);
    HandOver(pilot);
    ASSERT_NE(EnemyFires(0), nullptr);
    pilot->Pilot(kFrame);
    EXPECT_EQ(pilot->direction(), Direction::UP);
    EXPECT_TRUE(pilot->isFire());
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_FALSE(battle->mainTank->isDead) << "frame " << frame;
    }
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_EQ(battle->mainTank->targetLocation.x, 4) << "it stood its ground";
}

TEST_F(AutoPlay, HeadsForTheEnemyThreateningTheBaseBeforeANearerOne)
{
    // Base at (12, 2). One enemy is near the pilot and far from the base; the other threatens the base:
    // the pilot sets out after the second.
    struct Case {
        const char* what;
        Location threat;
        int angle;
        std::initializer_list<Direction> ways; ///< the first step towards the threat
    };
    for (const Case& c : std::initializer_list<Case>{
             {"closing in on the base", {6, 6}, 0, {Direction::LEFT, Direction::DOWN}},
             {"far off, facing the base down its lane", {12, 22}, 180, {Direction::LEFT, Direction::UP}}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartBattle(OpenMap(26), 2);
        battle->isGameStart = false;
        auto* pilot = engine::CreateObject("Pilot")->AddComponent<AutoPlayInputControl>();
        pilot->SetEnabled(false);
        pilot->battle = battle;
        pilot->tankControl = battle->mainTank;
        PlaceTank(battle->mainTank, {18, 8}, 21, 0, 0);
        PlaceTank(battle->enemyTank()[0], {21, 12}, 1, 0, 0);
        PlaceTank(battle->enemyTank()[1], c.threat, 1, 0, c.angle);
        Frames(1);
        pilot->Pilot(kFrame);
        EXPECT_NE(std::find(c.ways.begin(), c.ways.end(), pilot->direction()), c.ways.end())
            << "direction " << static_cast<int>(pilot->direction());
    }
}

TEST_F(AutoPlay, FetchesAShieldLyingNear)
{
    AutoPlayInputControl* pilot = Build(OpenMap(20));
    PlaceTank(battle->mainTank, {4, 6}, 21, 0, 0);
    PlaceTank(battle->enemyTank()[0], {14, 14}, 1, 0, 90);
    game::Item* shield = battle->GetItem(game::MapCore::ITEM_SHIELD);
    ASSERT_NE(shield, nullptr);
    shield->isUnused = true;
    shield->transform().SetLocalPosition(objects.map->GetItemMapPosition(Location{7, 9}));
    shield->StartCountDown();
    HandOver(pilot);
    for (int frame = 0; frame < 60 * 3 && !battle->mainTank->isShield(); ++frame) {
        Frames(1);
    }
    EXPECT_TRUE(battle->mainTank->isShield());
    EXPECT_FALSE(shield->isUnused);
}

} // namespace

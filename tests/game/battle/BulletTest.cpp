// Bullets against terrain, the board's edge, tanks, other bullets and the star base.
#include "BattleRulesFixture.h"

namespace battle_test {
namespace {

using game::Bullet;
using game::Element;
using game::MapCore;
using game::TankControl;

constexpr int kBrick = MapCore::ELEMENT_BRICK_0;
constexpr int kMetal = MapCore::ELEMENT_METAL;

class BulletRules : public BattleRules {
protected:
    /// Fires one bullet from `tank` as its driver would, and returns it.
    Bullet* FireFrom(TankControl* tank)
    {
        tank->fireIdle = 0;
        tank->Fire();
        EXPECT_FALSE(tank->bullets.empty());
        return tank->bullets.empty() ? nullptr : tank->bullets.back();
    }
    /// Frames until the battle has no bullet in flight (at most `limit`); the number run.
    int FramesUntilNoBullet(int limit = 240)
    {
        int frames = 0;
        while (!battle->bullets.empty() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    static int Quarters(const Element* element) { return element->data & MapCore::ELEMENT_PARAMETER; }
};

TEST_F(BulletRules, AWallRightInFrontIsStruckHalfACellOutAndNothingEarlier)
{
    game::MapData map = OpenMap();
    SetCell(map, map.ground, 4, 5, kMetal);
    SetCell(map, map.ground, 5, 5, kMetal);
    StartBattle(map);
    Frames(1);
    PlaceTank(mainTank, {4, 3}, 21, 0);
    const int life = ElementAt(4, 5)->life;
    Bullet* bullet = FireFrom(mainTank);
    // 2.6 x 0.65 per 1/120 s: 3.38 map units a frame, so the 6 units to the middle of the front row
    // take two frames; the first tests no terrain.
    Frames(1);
    EXPECT_FALSE(bullet->isReachNextLocation);
    EXPECT_EQ(battle->bullets.size(), 1u);
    Frames(1);
    EXPECT_TRUE(battle->bullets.empty()) << "struck in the frame it entered the front row";
    EXPECT_LT(ElementAt(4, 5)->life + ElementAt(5, 5)->life, 2 * life);
    EXPECT_TRUE(mainTank->bullets.empty()) << "the tank may fire again";
}

TEST_F(BulletRules, OfTwoHalfCellsOnlyTheNearerIsDamagedUnlessBothAreEquallyNear)
{
    struct Case {
        const char* name;
        int viewNumber; ///< the shooter: 21 power 2, 24 power 30
        int level;
        int leftAfter;
        int rightAfter;
    };
    // Flying up between columns 4 and 5: the left cell keeps only its upper-right quarter (far), the
    // right cell its lower-left one (near).
    for (const Case& c : {Case{"power 2", 21, 0, Element::kTopRight, 0}, Case{"power 30", 24, 3, 0, 0}}) {
        SCOPED_TRACE(c.name);
        game::MapData map = OpenMap();
        SetCell(map, map.ground, 4, 6, kBrick);
        SetCell(map, map.ground, 5, 6, kBrick);
        StartBattle(map);
        Frames(1);
        ElementAt(4, 6)->data = MapCore::ELEMENT_BRICK_0 | Element::kTopRight;
        ElementAt(5, 6)->data = MapCore::ELEMENT_BRICK_0 | Element::kBottomLeft;
        PlaceTank(mainTank, {4, 2}, c.viewNumber, c.level);
        FireFrom(mainTank);
        FramesUntilNoBullet();
        EXPECT_EQ(Quarters(ElementAt(4, 6)), c.leftAfter);
        EXPECT_EQ(Quarters(ElementAt(5, 6)), c.rightAfter);
        TearDown();
        SetUp();
    }
}

TEST_F(BulletRules, LeavingTheBoardExplodesAndTheBulletGoesBackToThePool)
{
    StartBattle(OpenMap());
    Frames(1);
    PlaceTank(mainTank, {4, 12}, 21, 0);
    FireFrom(mainTank);
    EXPECT_LT(FramesUntilNoBullet(), 60);
    EXPECT_EQ(objects.pool->PooledCount("Bullet"), 1);
    FireFrom(mainTank);
    EXPECT_EQ(objects.pool->PooledCount("Bullet"), 0) << "the next shot reuses it";
}

TEST_F(BulletRules, BulletsMeetingHeadOnBothExplodeWhateverTheirSides)
{
    for (bool sameSide : {false, true}) {
        SCOPED_TRACE(sameSide ? "same side" : "enemies");
        control->SetIsTwoPlayMode(sameSide);
        status->helperLife = sameSide ? 1 : 0;
        StartBattle(OpenMap(), sameSide ? 0 : 1, {1, 1});
        Frames(1);
        TankControl* other = sameSide ? helper : battle->enemyTank()[0];
        PlaceTank(mainTank, {4, 1}, 21, 0);
        PlaceTank(other, {4, 13}, sameSide ? 21 : 1, 0, 180);
        other->tankInputControl = &secondDriver(); // holds still whoever drives it
        FireFrom(mainTank);
        FireFrom(other);
        EXPECT_LT(FramesUntilNoBullet(), 120);
        EXPECT_FALSE(mainTank->isDead);
        EXPECT_FALSE(other->isDead);
        EXPECT_FALSE(mainTank->isBroken());
        EXPECT_FALSE(other->isBroken());
        TearDown();
        SetUp();
    }
}

TEST_F(BulletRules, PassesItsOwnTankAndWrecksHitsATankOfItsOwnSideOnlyBreakingItDown)
{
    control->SetIsTwoPlayMode(true);
    status->helperLife = 1;
    game::MapData map = OpenMap();
    SetCell(map, map.ground, 4, 14, kMetal);
    SetCell(map, map.ground, 5, 14, kMetal);
    StartBattle(map, 1, {1, 1});
    Frames(1);
    TankControl* enemy = battle->enemyTank()[0];
    PlaceTank(mainTank, {4, 1}, 21, 0);
    PlaceTank(enemy, {4, 6}, 1, 0, 180);
    enemy->OnBulletHit(TankSide::PLAYER, 2);
    ASSERT_TRUE(enemy->isDead);
    helper->tankInputControl = &secondDriver();
    PlaceTank(helper, {12, 1}, 21, 0);

    // Through the wreck, into the wall.
    const int life = ElementAt(4, 14)->life + ElementAt(5, 14)->life;
    FireFrom(mainTank);
    FramesUntilNoBullet();
    EXPECT_LT(ElementAt(4, 14)->life + ElementAt(5, 14)->life, life);

    // At the second player: broken down, no level lost.
    PlaceTank(helper, {4, 9}, 22, 1, 180);
    FireFrom(mainTank);
    FramesUntilNoBullet();
    EXPECT_FALSE(mainTank->isBroken());
    EXPECT_TRUE(helper->isBroken());
    EXPECT_EQ(helper->level, 1);
}

TEST_F(BulletRules, TheStarBaseFallsToABulletOfEitherSide)
{
    for (TankSide side : {TankSide::PLAYER, TankSide::ENEMY}) {
        SCOPED_TRACE(static_cast<int>(side));
        StartBattle(OpenMap(), 1, {1, 1});
        Frames(1);
        // The base stands at (7, 2); a tank above it fires down.
        TankControl* shooter = side == TankSide::PLAYER ? mainTank : battle->enemyTank()[0];
        shooter->tankInputControl = &secondDriver();
        PlaceTank(shooter, {7, 9}, side == TankSide::PLAYER ? 21 : 1, 0, 180);
        FireFrom(shooter);
        FramesUntilNoBullet();
        EXPECT_TRUE(objects.map->starBase->isDestroy());
        EXPECT_EQ(scene.over, 1);
        EXPECT_EQ(scene.completed, 0);
        EXPECT_TRUE(battle->isGameOver());
        EXPECT_FLOAT_EQ(objects.map->speedMap(7, 2), 1.0f) << "tanks may drive over the ruin";
        EXPECT_FLOAT_EQ(objects.map->speedMap(8, 3), 1.0f);
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace battle_test

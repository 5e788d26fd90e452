// A tank's movement, timers, levels and hits, on an open board with a scripted driver.
#include <cmath>
#include <vector>

#include "BattleRulesFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/battlefield/EffectControl.h"

namespace battle_test {
namespace {

using game::MapCore;
using game::TankControl;

// Checks tanks by placing, driving or hitting them and reading their state after an exact count of
// 1/60 s frames. Movement goes through the scripted driver: Hold sets what is pressed, a frame
// turns that into a new direction or targetLocation, and currentLocation follows once the step is
// done. Hits and shots are called directly where no driver is needed. A step is 12 map units,
// covered at 1.3 a frame on plain floor at normal speed. SpawnMainTank runs one frame before the
// test acts, and tests that need another board or setting rebuild the fixture with TearDown and
// SetUp.
class TankRules : public BattleRules {
protected:
    /// A battle with the main tank spawned at (2, 0) facing up, its spawn shield still up.
    void SpawnMainTank(const game::MapData& map = OpenMap())
    {
        StartBattle(map);
        Frames(1);
        ASSERT_FALSE(mainTank->isDead);
    }
    /// The map-local centre of a block.
    engine::Vector3 Centre(Location block) const { return objects.map->GetItemMapPosition(block); }
    /// Stores a setting under its own key and has the settings read again, as the next start would.
    void StoreSetting(const char* key, int value)
    {
        engine::PlayerPrefs::SetInt(key, value);
        control->LoadGameData();
    }
};

TEST_F(TankRules, PressingTheFacedDirectionStepsAtOnceAndANewOneTurnsFirstThenWaits)
{
    SpawnMainTank();
    mainDriver().Hold(Direction::UP);
    Frames(1);
    EXPECT_EQ(mainTank->targetLocation, (Location{2, 1})) << "facing up already: the step starts this frame";
    EXPECT_GT(mainTank->mapPosition().y, Centre({2, 0}).y);

    // Let go: the step in progress is finished, then the tank rests on the block.
    mainDriver().Hold(Direction::NONE);
    // Half a second is ample: a 12-unit step takes 10 frames, or 19 at the half speed of a first
    // step with the move delay.
    Frames(30);
    EXPECT_EQ(mainTank->currentLocation, (Location{2, 1}));
    EXPECT_EQ(mainTank->mapPosition(), Centre({2, 1}));

    // A new direction turns at once, and the step waits for the 0.12 s turn pause.
    mainDriver().Hold(Direction::RIGHT);
    Frames(1);
    EXPECT_EQ(mainTank->tankDirection, Direction::RIGHT);
    EXPECT_EQ(mainTank->targetLocation, (Location{2, 1}));
    Frames(6); // 0.1 s after the turn
    EXPECT_EQ(mainTank->targetLocation, (Location{2, 1}));
    Frames(3); // 0.15 s
    EXPECT_EQ(mainTank->targetLocation, (Location{3, 1}));
}

// The distance past a cell border must be carried into the next step. 12 / 1.3 is 9.23 frames, so
// a tank that stopped at each border would need 10 frames a cell and reach only 12 cells, 144
// units, in 120 frames instead of 156. The tolerance is narrow enough to show the first such loss:
// 1 unit at frame 10 against 0.1 allowed.
TEST_F(TankRules, HeldDirectionChainsStepsWithoutLosingDistanceAtCellBorders)
{
    SpawnMainTank(OpenMap(32));
    mainDriver().Hold(Direction::UP);
    const float startY = mainTank->mapPosition().y;
    // 0.65 (normal speed) x tank speed 1.0 x floor speed 1.0, per 1/120 s.
    const float perFrame = 0.65f * 1.0f * 120.0f / 60.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        Frames(1);
        ASSERT_NEAR(mainTank->mapPosition().y - startY, perFrame * static_cast<float>(frame), 0.01f * static_cast<float>(frame))
            << "frame " << frame;
        ASSERT_EQ(mainTank->mapPosition().x, Centre({2, 0}).x);
    }
    // 156 map units = 13 cells travelled; the tank heads for the next block.
    EXPECT_EQ(mainTank->currentLocation.y, 13);
    EXPECT_EQ(mainTank->targetLocation.y, 14);
}

TEST_F(TankRules, AtTheBoardEdgeTheTankTurnsAndStays)
{
    struct Case {
        Location at;
        Direction held;
    };
    // A tank covers two blocks each way and its location is the lower one in both directions, so
    // 14 is the last row and column it can stand on in a board of 16.
    const int top = 16 - 2;
    for (const Case& c : {Case{{0, 0}, Direction::LEFT}, Case{{0, 0}, Direction::DOWN}, Case{{top, top}, Direction::UP},
                          Case{{top, 5}, Direction::RIGHT}}) {
        SCOPED_TRACE(c.at.ToString());
        SpawnMainTank();
        PlaceTank(mainTank, c.at, 21, 0);
        mainDriver().Hold(c.held);
        Frames(30);
        EXPECT_EQ(mainTank->tankDirection, c.held);
        EXPECT_EQ(mainTank->currentLocation, c.at);
        EXPECT_EQ(mainTank->targetLocation, c.at);
        EXPECT_EQ(mainTank->mapPosition(), Centre(c.at));
        TearDown();
        SetUp();
    }
}

// Super state sets the factor to 2 instead of multiplying the floor's: on a road, which already
// gives 2, it stays 2 and does not become 4, and on snow 0.3 becomes 2.
TEST_F(TankRules, SuperStateStepsAtDoubleSpeedWhateverTheFloor)
{
    struct Case {
        int floor;
        bool super;
        float factor;
    };
    for (const Case& c : {Case{0, false, 1.0f}, Case{MapCore::ELEMENT_GROUND_SNOW, false, 0.3f},
                          Case{MapCore::ELEMENT_GROUND_SNOW, true, 2.0f}, Case{MapCore::ELEMENT_GROUND_SAND_2, true, 2.0f},
                          Case{MapCore::ELEMENT_GROUND_ROAD, false, 2.0f}, Case{MapCore::ELEMENT_GROUND_ROAD, true, 2.0f}}) {
        SCOPED_TRACE(::testing::Message() << "floor " << c.floor << " super " << c.super);
        game::MapData map = OpenMap();
        // Rows 4 and up get the floor, two columns wide like the tank; row 3 stays plain, so the
        // factor comes from where the step leads.
        for (int y = 4; y < 16; ++y) {
            for (int x = 2; x < 4; ++x) {
                SetCell(map, map.underGround, x, y, c.floor); // the column above the tank's block
            }
        }
        SpawnMainTank(map);
        PlaceTank(mainTank, {2, 3}, 21, 0);
        mainTank->superStateTimer = c.super ? 5.0f : 0.0f;
        mainDriver().Hold(Direction::UP);
        Frames(1);
        EXPECT_EQ(mainTank->targetLocation, (Location{2, 4}));
        EXPECT_FLOAT_EQ(mainTank->moveSpeed, 1.0f * c.factor);
        TearDown();
        SetUp();
    }
}

TEST_F(TankRules, ShieldsAddUpAndAlwaysBringSuperState)
{
    struct Case {
        float shield, super;
        float shieldAfter, superAfter;
    };
    SpawnMainTank();
    // Both timers gain 15 s, counted from zero if they had run below it: 3 becomes 18, but -1
    // becomes 15 and not 14. The cases can share one tank, since both timers are written before
    // each call.
    for (const Case& c : {Case{3, 0, 18, 15}, Case{-1, -4, 15, 15}, Case{3, 10, 18, 25}, Case{0, 0, 15, 15}}) {
        mainTank->shieldTimer = c.shield;
        mainTank->superStateTimer = c.super;
        EXPECT_TRUE(mainTank->ShieldUp());
        EXPECT_FLOAT_EQ(mainTank->shieldTimer, c.shieldAfter);
        EXPECT_FLOAT_EQ(mainTank->superStateTimer, c.superAfter);
        EXPECT_TRUE(mainTank->tank->isShield());
    }
    // The shield wears off on time, and the view's shield goes with it.
    mainTank->shieldTimer = 0.5f;
    // 0.45 s leaves the shield 0.05 s to go; the further 0.1 s takes it past its end. The timer
    // and the view are read separately, because either could be left on without the other.
    RunFor(0.45);
    EXPECT_TRUE(mainTank->tank->isShield());
    RunFor(0.1);
    EXPECT_FALSE(mainTank->isShield());
    EXPECT_FALSE(mainTank->tank->isShield());
}

// The level is the number of hits a tank can still survive: type 6 at level 2 turns into view 16,
// then 17, and the third hit destroys it; type 3 at level 0 goes at the first.
TEST_F(TankRules, EnemyTypesFiveAndSixTakeTwoAndThreeHitsEachChangingTheirParameters)
{
    struct Case {
        int viewNumber;
        int level;
        std::vector<int> afterHits; ///< view numbers after each hit but the last
    };
    for (const Case& c : {Case{5, 1, {15}}, Case{6, 2, {16, 17}}, Case{3, 0, {}}}) {
        SCOPED_TRACE(c.viewNumber);
        StartBattle(OpenMap(), 1, {c.viewNumber});
        Frames(1);
        TankControl* enemy = battle->enemyTank()[0];
        PlaceTank(enemy, {6, 6}, c.viewNumber, c.level, 180);
        for (int view : c.afterHits) {
            enemy->OnBulletHit(TankSide::PLAYER, 2);
            ASSERT_FALSE(enemy->isDead);
            EXPECT_TRUE(enemy->tank->isHitFlashing()) << "the armour took the hit: a flash";
            Frames(8);
            EXPECT_FALSE(enemy->tank->isHitFlashing()) << "for a moment only";
            EXPECT_FALSE(enemy->tank->hitFlash->activeSelf());
            EXPECT_EQ(enemy->tank->index, view);
            // View and parameters have to change together, or a damaged tank would look different
            // but keep the old speed.
            EXPECT_EQ(enemy->currentParameter.index, view);
            EXPECT_EQ(enemy->currentParameter.tankSpeed, MapCore::FindEnemyTankParameter(view).tankSpeed);
        }
        EXPECT_EQ(enemy->level, 0);
        enemy->OnBulletHit(TankSide::PLAYER, 2);
        EXPECT_TRUE(enemy->isDead);
        EXPECT_FALSE(enemy->tank->isHitFlashing()) << "a tank destroyed explodes instead";
        EXPECT_EQ(enemy->tank->image()->sprite(), nullptr) << "a wreck is invisible";
        TearDown();
        SetUp();
    }
}

TEST_F(TankRules, HeavierTanksBlowUpBiggerAndThePlayersBigEnoughToSee)
{
    struct Case {
        int viewNumber;
        float size;
    };
    for (const Case& c : {Case{1, 1.0f}, Case{4, 1.3f}, Case{6, 1.5f}, Case{15, 1.4f}, Case{17, 1.5f},
                          Case{21, 1.3f}, Case{24, 1.3f}, Case{31, 1.2f}}) {
        EXPECT_FLOAT_EQ(TankControl::ExplosionSizeOf(c.viewNumber), c.size) << c.viewNumber;
    }
    // The blast of a destroyed fortress tank is played at its size.
    StartBattle(OpenMap(), 1, {6});
    Frames(1);
    TankControl* enemy = battle->enemyTank()[0];
    // Placed at level 0, so one hit destroys it while the view is still 6 and the blast takes that
    // view's size.
    PlaceTank(enemy, {6, 6}, 6, 0, 180);
    enemy->OnBulletHit(TankSide::PLAYER, 2);
    ASSERT_TRUE(enemy->isDead);
    bool found = false;
    for (engine::SceneObject* object : battle->map->others->children()) {
        if (auto* blast = object->GetComponent<game::EffectControl>(); blast && object->activeSelf()) {
            found = found || std::abs(blast->size() - 1.5f) < 1e-6f;
        }
    }
    EXPECT_TRUE(found) << "no blast of size 1.5 under the battlefield";
}

// A shield stops the bullet before anything else counts. Then the side decides: a bullet from the
// tank's own side breaks it down and costs no level, whatever its power. An enemy bullet takes a
// level, or destroys a tank at level 0, and power 0 adds the breakdown if the tank lives on.
TEST_F(TankRules, BulletsOfPowerZeroBreakDownFriendlyFireOnlyBreaksDownShieldsStopEverything)
{
    struct Case {
        const char* name;
        bool shielded;
        TankSide bulletSide;
        int power;
        int level;     ///< the player tank's level before (view 21 + level)
        int levelAfter;
        bool broken;
        bool dead;
    };
    const Case cases[] = {
        {"enemy bullet", false, TankSide::ENEMY, 2, 1, 0, false, false},
        {"enemy power 0", false, TankSide::ENEMY, 0, 1, 0, true, false},
        {"own side", false, TankSide::PLAYER, 6, 1, 1, true, false},
        {"own side power 0", false, TankSide::PLAYER, 0, 1, 1, true, false},
        {"shielded", true, TankSide::ENEMY, 0, 1, 1, false, false},
        {"enemy power 0 at level 0", false, TankSide::ENEMY, 0, 0, 0, false, true},
    };
    SpawnMainTank();
    // One tank serves all cases, so PlaceTank must clear the breakdown of the case before: the
    // fourth ends broken and the fifth expects a working tank. The case that destroys it comes
    // last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceTank(mainTank, {4, 4}, 21 + c.level, c.level);
        mainTank->shieldTimer = c.shielded ? 1.0f : 0.0f;
        mainTank->OnBulletHit(c.bulletSide, c.power);
        EXPECT_EQ(mainTank->isDead, c.dead);
        EXPECT_EQ(mainTank->level, c.levelAfter);
        EXPECT_EQ(mainTank->isBroken(), c.broken);
        if (c.broken) {
            EXPECT_FLOAT_EQ(mainTank->brokenDownTimer, 8.0f);
            EXPECT_TRUE(mainTank->tank->isSmoking);
        }
        if (c.dead) {
            EXPECT_FALSE(mainTank->tank->isSmoking) << "the wreck's timers are reset: no smoke";
            EXPECT_FLOAT_EQ(mainTank->brokenDownTimer, 0.0f);
        }
    }
}

TEST_F(TankRules, LevelUpOnlyForLivePlayerSideTanksBelowTheTop)
{
    StartBattle(OpenMap(), 1, {1});
    Frames(1);
    PlaceTank(mainTank, {4, 4}, 24, 3);
    EXPECT_FALSE(mainTank->LevelUp());
    EXPECT_EQ(mainTank->tank->index, 24);

    PlaceTank(mainTank, {4, 4}, 22, 1);
    EXPECT_TRUE(mainTank->LevelUp());
    EXPECT_EQ(mainTank->tank->index, 23);
    EXPECT_EQ(mainTank->currentParameter.index, 23);
    EXPECT_EQ(status->playerTankLevel, 2) << "the saved level is the tank's";

    TankControl* enemy = battle->enemyTank()[0];
    PlaceTank(enemy, {8, 8}, 2, 0, 180);
    EXPECT_FALSE(enemy->LevelUp());
    EXPECT_EQ(enemy->tank->index, 2);

    // Level 2 takes three hits: down to 1, down to 0, destroyed. The count is exact, so a shield
    // still up would fail the check below.
    mainTank->OnBulletHit(TankSide::ENEMY, 2);
    mainTank->OnBulletHit(TankSide::ENEMY, 2);
    mainTank->OnBulletHit(TankSide::ENEMY, 2);
    ASSERT_TRUE(mainTank->isDead);
    EXPECT_FALSE(mainTank->LevelUp());
    EXPECT_EQ(mainTank->tank->image()->sprite(), nullptr);
}

TEST_F(TankRules, ATankInMidStepFiresFromTheBlockItIsLeaving)
{
    SpawnMainTank();
    mainDriver().Hold(Direction::UP);
    Frames(1);
    ASSERT_EQ(mainTank->currentLocation, (Location{2, 0}));
    ASSERT_EQ(mainTank->targetLocation, (Location{2, 1}));
    // With fireIdle at zero nothing holds the shot back, so it leaves in the next frame, when the
    // tank has covered about 2.6 of the 12 units of its step.
    mainTank->fireIdle = 0;
    mainDriver().Hold(Direction::UP, true);
    Frames(1);
    ASSERT_EQ(battle->bullets.size(), 1u);
    EXPECT_EQ(battle->bullets[0]->owner, mainTank);
    EXPECT_EQ(mainTank->bullets.size(), 1u);
    EXPECT_EQ(battle->bullets[0]->direction(), Direction::UP);
    // It was placed at the centre of (2, 0) and has flown one frame since.
    EXPECT_EQ(battle->bullets[0]->GetCurrentLocation(), (Location{2, 0}));
}

TEST_F(TankRules, TheMoveDelayHalvesOnlyTheFirstStepFromRest)
{
    // Per frame at 60 frames a second on plain floor: 2 × the battle's 0.65 × a level-0 tank's speed 1.0.
    constexpr float kFullStep = 1.3f;
    struct Case {
        int noMoveDelay; // the stored setting
        float firstFrame, laterFrame;
    };
    for (const Case& c : {Case{0, kFullStep / 2, kFullStep}, Case{1, kFullStep, kFullStep}}) {
        SCOPED_TRACE(::testing::Message() << "NoMoveDelay " << c.noMoveDelay);
        StoreSetting("NoMoveDelay", c.noMoveDelay);
        SpawnMainTank();
        // The stored setting is the reverse of the answer: 0 means the delay is on.
        EXPECT_EQ(battle->hasMoveDelay(), c.noMoveDelay == 0);
        mainDriver().Hold(Direction::UP);
        // The height before the first frame comes first, so heights[k] is the one after k frames
        // and a difference of neighbours is one frame's travel.
        std::vector<float> heights{mainTank->mapPosition().y};
        for (int frame = 0; frame < 26; ++frame) {
            Frames(1);
            heights.push_back(mainTank->mapPosition().y);
        }
        EXPECT_NEAR(heights[1] - heights[0], c.firstFrame, 1e-4f);
        // Well into the second step (chained at frame 10 or 19), whatever the setting.
        EXPECT_NEAR(heights[26] - heights[25], c.laterFrame, 1e-4f);
        // With the delay the tank has gone 19 x 0.65 + 7 x 1.3 = 21.45 units, past one border at
        // 12; without it 26 x 1.3 = 33.8, past two.
        EXPECT_EQ(mainTank->currentLocation.y, c.noMoveDelay == 0 ? 1 : 2);
        TearDown();
        SetUp();
    }
}

TEST_F(TankRules, EasyShootingWidensATanksTargetToAWholeBlock)
{
    // A narrow player bullet passes one block beside an enemy: easy shooting hits it, hard shooting misses.
    for (const int hardToShoot : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "IsHardToShoot " << hardToShoot);
        StoreSetting("IsHardToShoot", hardToShoot);
        StartBattle(OpenMap(), 1, {1});
        Frames(1);
        TankControl* enemy = battle->enemyTank()[0];
        ASSERT_FALSE(enemy->isDead);
        auto* circle = enemy->tank->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(circle, nullptr);
        // The bullet's line runs one column, 12 units, beside the enemy's centre: a radius of 12
        // reaches it, a radius of 10 ends 2 units short.
        EXPECT_EQ(circle->radius, hardToShoot == 0 ? 12.0f : 10.0f);
        PlaceTank(mainTank, {4, 1}, 21, 0);
        PlaceTank(enemy, {5, 8}, 1, 0, 180);
        // The driver holds nothing, so the enemy stays in its column while the bullet flies.
        enemy->tankInputControl = &secondDriver();
        mainTank->fireIdle = 0;
        mainTank->Fire();
        for (int frame = 0; frame < 90 && !battle->bullets.empty(); ++frame) {
            Frames(1);
        }
        EXPECT_EQ(enemy->isDead, hardToShoot == 0);
        TearDown();
        SetUp();
    }
}

TEST_F(TankRules, TheShotSoundFollowsTheSoundSwitchAndTheBulletKind)
{
    // Player levels 0 to 3 fire bullet kinds 1, 2, 3 and 10: the shot sounds at positions 0, 1, 2 and 9.
    const int soundOfLevel[] = {0, 1, 2, 9};
    for (const int soundOff : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "SoundOff " << soundOff);
        StoreSetting("SoundOff", soundOff);
        SpawnMainTank();
        for (int level = 0; level < 4; ++level) {
            PlaceTank(mainTank, {2, 0}, 21 + level, level);
            // Without this check two missing sounds would compare equal.
            ASSERT_NE(battle->fireSound[static_cast<std::size_t>(soundOfLevel[level])], nullptr);
            EXPECT_EQ(mainTank->tank->sound->clip, battle->fireSound[static_cast<std::size_t>(soundOfLevel[level])])
                << "level " << level;
            // The sound of the shot before may still be playing and would hide a silent one.
            mainTank->tank->sound->Stop();
            mainTank->fireIdle = 0;
            mainTank->Fire();
            EXPECT_EQ(mainTank->tank->sound->isPlaying(), soundOff == 0) << "level " << level;
        }
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace battle_test

// The battle's frame: spawns, the outcome, the speed scale and star score, and long frames.
#include <algorithm>
#include <cmath>

#include "BattleRulesFixture.h"
#include "engine/backend/Screen.h"

namespace battle_test {
namespace {

using game::MapCore;
using game::TankControl;

// The main tank's respawn waits for its spawn block to be free, however long that takes, and then
// happens on the next frame.
TEST_F(BattleRules, AnOccupiedSpawnPointKeepsTheMainTankWaiting)
{
    StartBattle(OpenMap(), 1, {1, 1});
    Frames(1);
    TankControl* enemy = battle->enemyTank()[0];
    // The test's driver replaces the enemy's own input, which could otherwise steer it off the
    // block during the wait.
    enemy->tankInputControl = &secondDriver();
    // A tank covers two cells by two from its location, so these two blocks share the single cell
    // (3, 1), and that is enough to block the spawn.
    PlaceTank(enemy, {3, 1}, 1, 0, 180); // overlaps the main tank's spawn block (2, 0)
    // The spawn shield is still up after one frame and would take the hit, so it is ended by hand.
    mainTank->shieldTimer = 0;
    mainTank->OnBulletHit(TankSide::ENEMY, 2);
    ASSERT_TRUE(mainTank->isDead);
    // The life is paid at the moment of death, from three to two, not when the tank comes back.
    EXPECT_EQ(status->playerLife, 2);
    Frames(30);
    EXPECT_TRUE(mainTank->isDead) << "the block is taken";
    PlaceTank(enemy, {8, 8}, 1, 0, 180);
    Frames(1);
    EXPECT_FALSE(mainTank->isDead);
    EXPECT_EQ(mainTank->currentLocation, (Location{2, 0}));
    EXPECT_TRUE(mainTank->isShield()) << "a fresh spawn is shielded";
}

// The order of entry is rebuilt from outside: the slots are sampled after each frame, and one that
// turns from dead to alive counts as an entry.
TEST_F(BattleRules, NoMoreEnemiesOnTheFieldThanSlotsAndTheWaveEntersInOrder)
{
    const std::vector<int> wave{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2};
    StartBattle(OpenMap(32), 3, wave);
    std::vector<int> entered;
    std::vector<bool> wasAlive(3, false);
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        int alive = 0;
        for (std::size_t slot = 0; slot < 3; ++slot) {
            TankControl* enemy = battle->enemyTank()[slot];
            if (!enemy->isDead && !wasAlive[slot]) {
                entered.push_back(enemy->tank->index);
            }
            wasAlive[slot] = !enemy->isDead;
            alive += enemy->isDead ? 0 : 1;
        }
        ASSERT_LE(alive, 3);
        // Thin them out now and then so the wave goes on entering.
        if (frame % 50 == 49) {
            // Runs at frames 49, 99 and so on. Some tanks take several hits, hence the inner loop,
            // and the shield goes first because shielded tanks would keep that loop running.
            for (TankControl* enemy : battle->enemyTank()) {
                if (!enemy->isDead) {
                    enemy->shieldTimer = 0;
                    while (!enemy->isDead) {
                        enemy->OnBulletHit(TankSide::PLAYER, 2);
                    }
                }
            }
            // The kills come after this frame's sample. Without the reset, a slot refilled during
            // the next frame would look alive in both samples and its newcomer would be missed.
            std::fill(wasAlive.begin(), wasAlive.end(), false);
        }
    }
    ASSERT_GE(entered.size(), 6u);
    // Tanks entering in the same frame are recorded by slot number, so the match also relies on
    // lower slots being filled first.
    for (std::size_t i = 0; i < entered.size(); ++i) {
        EXPECT_EQ(entered[i], wave[i]) << "entry " << i;
    }
}

// The outcome is decided in the frame step, not at the hit, so two endings brought about between
// frames are both there when it looks, and victory must win.
TEST_F(BattleRules, VictoryNeedsTheWholeWaveAndIsTestedBeforeDefeat)
{
    struct Case {
        const char* name;
        bool baseFalls;
        bool lastLifeGone;
    };
    for (const Case& c : {Case{"base falls", true, false}, Case{"last life", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        StartBattle(OpenMap(), 1, {1, 1});
        Frames(1);
        TankControl* enemy = battle->enemyTank()[0];
        ASSERT_FALSE(enemy->isDead);
        enemy->shieldTimer = 0;
        enemy->OnBulletHit(TankSide::PLAYER, 2);
        Frames(1); // the second enemy of the wave enters; the first one's death was not the end
        EXPECT_EQ(scene.completed, 0);
        // With a single slot the second enemy reuses the same control, so the pointer stays good
        // and only the shield has to be cleared again.
        ASSERT_FALSE(enemy->isDead);
        enemy->shieldTimer = 0;

        // Between two frames: the last enemy dies, and the base falls or the last life goes.
        enemy->OnBulletHit(TankSide::PLAYER, 2);
        if (c.baseFalls) {
            objects.map->starBase->OnBulletHit();
        }
        if (c.lastLifeGone) {
            // Only the count is changed; the tank itself is still on the field.
            status->playerLife = 0;
        }
        Frames(2);
        // In the last case the wave is spent, the base is down and no life is left, yet only the
        // victory may be reported, and only once.
        EXPECT_EQ(scene.completed, 1);
        EXPECT_EQ(scene.over, 0);
        EXPECT_TRUE(battle->isGameComplete());
        // Each case needs a fresh battle, so the fixture is rebuilt by hand. The SetUp after the
        // last case leaves one for GoogleTest's own TearDown.
        TearDown();
        SetUp();
    }
}

// The second player's two lives drop to one and the tank returns within a frame; the main player's
// single life drops to zero and ends the battle, though the other tank still stands.
TEST_F(BattleRules, TwoPlayerBattleIsLostWithTheMainPlayersLivesWhileTheSecondRespawns)
{
    control->SetIsTwoPlayMode(true);
    status->playerLife = 1;
    status->helperLife = 2;
    StartBattle(OpenMap());
    Frames(1);
    ASSERT_FALSE(helper->isDead);
    helper->shieldTimer = 0;
    helper->OnBulletHit(TankSide::ENEMY, 2);
    Frames(1);
    EXPECT_FALSE(helper->isDead) << "respawned: one life left";
    EXPECT_EQ(scene.over, 0);
    mainTank->shieldTimer = 0;
    mainTank->OnBulletHit(TankSide::ENEMY, 2);
    Frames(1);
    EXPECT_EQ(scene.over, 1);
    EXPECT_FALSE(helper->isDead);
}

// Picture and rules use different numbers for the second player: at level 2 the tank is drawn as
// Tank43 while its index is 23, like the main tank's. The computer helper is drawn from Tank31
// instead.
TEST_F(BattleRules, TheSecondPlayersTankIsGreenAtEveryLevelAndTheHelperKeepsItsOwn)
{
    control->SetIsTwoPlayMode(true);
    status->helperLife = 2;
    StartBattle(OpenMap());
    Frames(1);
    ASSERT_FALSE(helper->isDead);
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        const engine::Sprite* green = objects.map->GetSprite("Tank" + std::to_string(41 + level));
        ASSERT_NE(green, nullptr) << "drawn by the art generator";
        EXPECT_EQ(helper->tank->image()->sprite(), green);
        EXPECT_EQ(mainTank->tank->image()->sprite(), objects.map->GetSprite("Tank" + std::to_string(21 + level)));
        EXPECT_EQ(helper->tank->index, 21 + level) << "the rules know it as a player's tank";
        // Levels rise after the checks, so the calls in the last round come at level 3 and nothing
        // looks at their result.
        helper->LevelUp();
        mainTank->LevelUp();
    }
    TearDown();
    SetUp();
    control->SetIsTwoPlayMode(false);
    status->helperLife = 2;
    StartBattle(OpenMap());
    Frames(1);
    ASSERT_FALSE(helper->isDead);
    EXPECT_EQ(helper->tank->image()->sprite(), objects.map->GetSprite("Tank31")) << "the computer helper";
}

TEST_F(BattleRules, GameSpeedSettingScalesEveryTank)
{
    struct Case {
        int setting;
        float scale;
    };
    // From 0.65 each step up adds 0.08 and each step down takes 0.03: 2 gives 0.81, -2 gives 0.59.
    // Settings stop at 10 and -10, so 25 still gives 1.45.
    for (const Case& c : {Case{0, 0.65f}, Case{2, 0.81f}, Case{-2, 0.59f}, Case{10, 1.45f}, Case{-10, 0.35f},
                          Case{25, 1.45f}, Case{-25, 0.35f}}) {
        SCOPED_TRACE(c.setting);
        control->SetGameSpeedMode(c.setting);
        StartBattle(OpenMap());
        EXPECT_NEAR(battle->movingSpeedScale(), c.scale, 1e-5f);
        // The battle has its scale as soon as it starts; the tank's copy is checked after a frame
        // has run.
        Frames(1);
        EXPECT_NEAR(mainTank->movingSpeedScale, c.scale, 1e-5f);
        TearDown();
        SetUp();
    }
}

TEST_F(BattleRules, StarScoreStartsByLandOnAnAreasFirstLevelAndCarriesOnLaterLevels)
{
    struct Case {
        int land;
        int level;
        int savedScore;
        int score;
    };
    // Lands 0 and 49 start at 3, 50 at 4 and 90 at 5, whatever was saved. At level 2 the saved 1
    // is kept.
    for (const Case& c : {Case{0, 0, 1, 3}, Case{50, 0, 1, 4}, Case{90, 0, 1, 5}, Case{49, 0, 1, 3}, Case{0, 2, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << "land " << c.land << " level " << c.level);
        status->currentLand = c.land;
        status->currentLevel = c.level;
        status->score = c.savedScore;
        StartBattle(OpenMap());
        EXPECT_EQ(battle->score(), c.score);
        // The starting score is also written back to the saved status, replacing the 1 put there
        // above.
        EXPECT_EQ(status->score, c.score);
        TearDown();
        SetUp();
    }
    // A level lost by the main tank costs a star point; the saved level keeps below the top.
    StartBattle(OpenMap());
    Frames(1);
    // The view number is 21 plus the level, so 23 goes with level 2. The saved level is separate
    // and has to be set to match.
    PlaceTank(mainTank, {4, 4}, 23, 2);
    status->playerTankLevel = 2;
    mainTank->LevelUp();
    EXPECT_EQ(status->playerTankLevel, 2) << "level 3 is never kept";
    // The hit takes the tank from level 3 to 2 and the score from 3 to 2. No shield is cleared
    // here, so the test relies on PlaceTank leaving the tank open to hits.
    mainTank->OnBulletHit(TankSide::ENEMY, 2);
    EXPECT_EQ(battle->score(), 2);
    EXPECT_EQ(status->playerTankLevel, 2) << "the tank is back at level 2";
}

TEST_F(BattleRules, TheSavedLevelFollowsTheTanksLevelBelowTheTop)
{
    // '+' a level-up, '-' a hit; the saved level after each step.
    struct Case {
        bool helperTank;
        int start;
        const char* steps;
        // One entry for each step. For the main tank from 0, "+++-" takes the tank through 1, 2,
        // 3, 2 while the saved level reads 1, 2, 2, 2.
        std::vector<int> saved;
    };
    const Case cases[] = {
        {false, 0, "+++-", {1, 2, 2, 2}},
        {false, 2, "+--", {2, 2, 1}},
        {false, 1, "-+-+", {0, 1, 0, 1}},
        {false, 3, "-", {2}}, // the top level, carried as 2, loses one: back at 2
        {true, 0, "++-", {1, 2, 1}},
        {true, 2, "--", {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.helperTank ? "helper" : "main") << " from " << c.start << " " << c.steps);
        // The helper needs a life to enter the field; with none, the main tank fights alone.
        status->helperLife = c.helperTank ? 1 : 0;
        StartBattle(OpenMap());
        Frames(1);
        TankControl* tank = c.helperTank ? helper : mainTank;
        // The helper may start at 2 at most, the main tank at 3. The rows above already keep to
        // this.
        const int start = std::min(c.start, c.helperTank ? 2 : 3);
        PlaceTank(tank, {4, 4}, (c.helperTank ? 31 : 21) + start, start);
        (c.helperTank ? status->helperTankLevel : status->playerTankLevel) = std::min(c.start, 2);
        for (std::size_t i = 0; c.steps[i] != 0; ++i) {
            if (c.steps[i] == '+') {
                // A refused level-up stops the test, so a row must not hold a '+' for a tank
                // already at its top.
                ASSERT_TRUE(tank->LevelUp());
            } else {
                tank->OnBulletHit(TankSide::ENEMY, 2);
            }
            EXPECT_EQ(c.helperTank ? status->helperTankLevel : status->playerTankLevel, c.saved[i]) << "step " << i;
        }
        TearDown();
        SetUp();
    }
}

// After the decision the tank can still be damaged and destroyed, but lives, stars and the saved
// level are frozen.
TEST_F(BattleRules, OnceTheBattleIsDecidedAShotInFlightCostsNothing)
{
    // The last life is in play and the main tank at level 1 when the battle is won or lost; the enemy's
    // shot then lands: twice, a level and then the tank.
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        status->playerLife = 1;
        // The wave is a single enemy, so one kill wins the battle.
        StartBattle(OpenMap(), 1, {1});
        Frames(1);
        PlaceTank(mainTank, {4, 4}, 22, 1);
        status->playerTankLevel = 1;
        TankControl* enemy = battle->enemyTank()[0];
        ASSERT_FALSE(enemy->isDead);
        if (won) {
            enemy->shieldTimer = 0;
            enemy->OnBulletHit(TankSide::PLAYER, 2);
        } else {
            objects.map->starBase->OnBulletHit();
        }
        Frames(1);
        ASSERT_TRUE(won ? battle->isGameComplete() : battle->isGameOver());
        // Taken after the deciding frame, so the checks below see only what the late hits change.
        const int score = battle->score();
        const int savedScore = status->score;

        mainTank->OnBulletHit(TankSide::ENEMY, 2);
        // The tank drops from level 1 to 0, but the saved level stays 1.
        EXPECT_EQ(mainTank->level, 0);
        EXPECT_EQ(status->playerTankLevel, 1);
        EXPECT_EQ(battle->score(), score);
        mainTank->OnBulletHit(TankSide::ENEMY, 2);
        EXPECT_TRUE(mainTank->isDead);
        EXPECT_EQ(status->playerLife, 1);
        EXPECT_EQ(status->playerTankLevel, 1);
        // A long run afterwards gives any delayed respawn or second verdict time to show itself.
        Frames(300);
        EXPECT_EQ(status->playerLife, 1);
        EXPECT_EQ(status->score, savedScore);
        EXPECT_EQ(scene.completed + scene.over, 1) << "decided once";
        TearDown();
        SetUp();
    }
}

TEST_F(BattleRules, ThePhoneBuzzesForThePlayersHitsAndDefeatUnlessSoundEffectsAreOff)
{
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        control->SetIsSoundOn(soundOn);
        status->playerLife = 1;
        StartBattle(OpenMap(), 1, {1});
        Frames(1);
        PlaceTank(mainTank, {4, 4}, 22, 1);
        TankControl* enemy = battle->enemyTank()[0];
        // The count runs on through the whole process, so every check compares with this starting
        // value.
        const int before = engine::Screen::vibrationCount();
        // The enemy's buzz-free hit first: only the player's own tank counts.
        enemy->shieldTimer = 0;
        // At level 1 the enemy survives the hit. Its death would end the one-tank wave, and the
        // battle with it.
        enemy->level = 1;
        enemy->OnBulletHit(TankSide::PLAYER, 1);
        EXPECT_EQ(engine::Screen::vibrationCount(), before);
        mainTank->OnBulletHit(TankSide::ENEMY, 2); // a level lost
        EXPECT_EQ(engine::Screen::vibrationCount(), before + (soundOn ? 1 : 0));
        mainTank->OnBulletHit(TankSide::ENEMY, 2); // the tank lost, and with the last life the battle
        Frames(300);
        ASSERT_TRUE(battle->isGameOver());
        // Three buzzes in all: the lost level, the lost tank and the defeat. The defeat's comes
        // last, which is why the last duration below is its own.
        EXPECT_EQ(engine::Screen::vibrationCount(), before + (soundOn ? 3 : 0));
        if (soundOn) {
            EXPECT_GT(engine::Screen::lastVibrationMs(), 100) << "the defeat's buzz is the long one";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BattleRules, TheSecondTanksLostLevelsCostStarsOnlyInTwoPlayerMode)
{
    // The helper's level-downs are the computer's, not the player's: only a second human player's count.
    struct Case {
        bool twoPlayer;
        int viewNumber;
        int score;
    };
    // View number 32 is the computer helper at level 1, 22 a player's tank at level 1. The same
    // hit leaves the score at 3 for the first and 2 for the second.
    for (const Case& c : {Case{false, 32, 3}, Case{true, 22, 2}}) {
        SCOPED_TRACE(c.twoPlayer ? "two players" : "helper");
        control->SetIsTwoPlayMode(c.twoPlayer);
        status->helperLife = 2;
        status->helperTankLevel = 1;
        StartBattle(OpenMap());
        Frames(1);
        ASSERT_EQ(battle->score(), 3);
        PlaceTank(helper, {8, 4}, c.viewNumber, 1);
        helper->OnBulletHit(TankSide::ENEMY, 2);
        EXPECT_EQ(helper->level, 0);
        EXPECT_EQ(battle->score(), c.score);
        EXPECT_EQ(status->helperTankLevel, 0);
        // Destroyed at level 0: a life, no star point.
        helper->OnBulletHit(TankSide::ENEMY, 2);
        EXPECT_TRUE(helper->isDead);
        EXPECT_EQ(status->helperLife, 1);
        EXPECT_EQ(battle->score(), c.score);
        EXPECT_EQ(status->playerLife, 3) << "the main player's lives are untouched";
        TearDown();
        SetUp();
    }
}

// Long frames ----------------------------------------------------------------------------------------

/// Frame times from a fast desktop to a stalled phone (the engine counts anything over 1/3 s as 1/3 s).
constexpr double kFrameTimes[] = {0.001, 1.0 / 60.0, 0.05, 0.1, 0.25, 1.0 / 3.0, 0.5};

// A long frame must be travelled cell by cell: the tank may neither skip past the wall nor drift
// sideways, whatever the frame time.
TEST_F(BattleRules, LongFramesKeepTheFastestTankOnItsPathAndOffTheWall)
{
    for (double frame : kFrameTimes) {
        SCOPED_TRACE(frame);
        control->SetGameSpeedMode(10);
        game::MapData map = OpenMap();
        SetCell(map, map.ground, 4, 12, MapCore::ELEMENT_METAL);
        SetCell(map, map.ground, 5, 12, MapCore::ELEMENT_METAL);
        StartBattle(map);
        Frames(1);
        PlaceTank(mainTank, {4, 1}, 24, 3);
        // Longer than the whole drive, so the state cannot run out halfway.
        mainTank->superStateTimer = 100;
        mainDriver().Hold(Direction::UP);
        const float x = objects.map->GetItemMapPosition(4, 0).x;
        const float highest = objects.map->GetItemMapPosition(4, 10).y;
        // The clock sets the end: about 4000 frames of 0.001 s, but only about 12 of 0.5 s, each
        // counted as a third. The frame limit ends the loop should the clock stand still.
        for (int i = 0; engine::Time::timeUs() < 4'000'000 && i < 5000; ++i) {
            Frames(1, frame);
            // Compared exactly on purpose: driving up must not change x by even a rounding error.
            ASSERT_EQ(mainTank->mapPosition().x, x);
            ASSERT_LE(mainTank->mapPosition().y, highest);
            ASSERT_LE(mainTank->targetLocation.y, 10);
            // The target is never more than one cell ahead, even when a single frame covers
            // several cells.
            ASSERT_LE(std::abs(mainTank->targetLocation.y - mainTank->currentLocation.y), 1);
        }
        // The wall is at row 12 and the tank is two cells high, so row 10 is the last that fits.
        EXPECT_EQ(mainTank->currentLocation, (Location{4, 10}));
        EXPECT_EQ(mainTank->mapPosition().y, highest);

        // Along the wall to the board's edge.
        mainDriver().Hold(Direction::RIGHT);
        RunFor(3.0, frame);
        // The location is the tank's left cell, so 14 means it covers columns 14 and 15.
        EXPECT_EQ(mainTank->currentLocation, (Location{14, 10}));
        TearDown();
        SetUp();
    }
}

// Each target has something behind it that must stay whole, so a bullet that jumps over its target
// in a long frame gives itself away.
TEST_F(BattleRules, LongFramesLetNoBulletThroughAWallATankOrTheBase)
{
    for (double frame : kFrameTimes) {
        SCOPED_TRACE(frame);
        control->SetGameSpeedMode(10);
        game::MapData map = OpenMap();
        // Column 4: a brick row, then a second one that must stay whole.
        SetCell(map, map.ground, 4, 9, MapCore::ELEMENT_BRICK_0);
        SetCell(map, map.ground, 5, 9, MapCore::ELEMENT_BRICK_0);
        SetCell(map, map.ground, 4, 11, MapCore::ELEMENT_BRICK_0);
        SetCell(map, map.ground, 5, 11, MapCore::ELEMENT_BRICK_0);
        // Column 10: an enemy, and a wall behind it.
        SetCell(map, map.ground, 10, 15, MapCore::ELEMENT_BRICK_0);
        SetCell(map, map.ground, 11, 15, MapCore::ELEMENT_BRICK_0);
        // Below the base (7, 2): a brick row that must stay whole.
        SetCell(map, map.ground, 7, 0, MapCore::ELEMENT_BRICK_0);
        SetCell(map, map.ground, 8, 0, MapCore::ELEMENT_BRICK_0);
        status->helperLife = 1;
        // The second enemy of the wave keeps the first kill from winning the battle before the
        // later shots.
        StartBattle(map, 1, {1, 1});
        Frames(1);
        TankControl* enemy = battle->enemyTank()[0];
        enemy->tankInputControl = &secondDriver();
        PlaceTank(enemy, {10, 12}, 1, 0, 180);
        // Both other tanks share one driver that is given no orders, so neither acts by itself and
        // spoils the shots.
        helper->tankInputControl = &secondDriver();

        // The fastest bullet (3.2 at the top speed scale) at each target.
        PlaceTank(mainTank, {4, 1}, 24, 3);
        // Zeroed before each shot so that a wait left over from firing cannot hold it back.
        mainTank->fireIdle = 0;
        mainTank->Fire();
        RunFor(1.0, frame);
        EXPECT_EQ(ElementAt(4, 9)->presenceBits(), 0) << "a power-30 bullet clears the first row";
        EXPECT_NE(ElementAt(4, 11)->presenceBits(), 0) << "and stops there";
        EXPECT_NE(ElementAt(5, 11)->presenceBits(), 0);

        PlaceTank(mainTank, {10, 1}, 24, 3);
        mainTank->fireIdle = 0;
        mainTank->Fire();
        RunFor(1.0, frame);
        EXPECT_EQ(battle->enemyTankDestroyCount(), 1);
        EXPECT_NE(ElementAt(10, 15)->presenceBits(), 0) << "the bullet ended in the enemy";

        // Turned by 180 degrees, the tank fires down from row 12 at the base in row 2, with the
        // bricks of row 0 behind it.
        PlaceTank(mainTank, {7, 12}, 24, 3, 180);
        mainTank->fireIdle = 0;
        mainTank->Fire();
        RunFor(1.0, frame);
        EXPECT_TRUE(objects.map->starBase->isDestroy());
        EXPECT_NE(ElementAt(7, 0)->presenceBits(), 0) << "the bullet ended in the base";

        // Two of the fastest bullets head on, both moving within each short step.
        PlaceTank(mainTank, {1, 1}, 24, 3);
        PlaceTank(helper, {1, 11}, 33, 2, 180);
        mainTank->fireIdle = 0;
        mainTank->Fire();
        helper->fireIdle = 0;
        helper->Fire();
        RunFor(1.0, frame);
        // Had the bullets passed each other between two checks, each would have flown on to the
        // tank opposite.
        EXPECT_TRUE(battle->bullets.empty());
        EXPECT_FALSE(mainTank->isBroken()) << "the bullets met between the tanks";
        EXPECT_FALSE(helper->isBroken());
        TearDown();
        SetUp();
    }
}

TEST_F(BattleRules, LongFramesEndEveryTimerOnTime)
{
    for (double frame : kFrameTimes) {
        SCOPED_TRACE(frame);
        // A frame of 0.5 s moves the clock by a third of a second, so the margins are built from
        // the counted time.
        const double step = std::min(frame, 1.0 / 3.0);
        StartBattle(OpenMap());
        Frames(1);
        ASSERT_TRUE(mainTank->tank->isShield());
        // The spawn shield: 2 s.
        RunFor(2.0 - step - 0.002, frame);
        // The first look comes a frame and 2 ms early, since a run may overshoot by part of a
        // frame. With 0.1 s frames that is 1.898 s, then 0.104 s more, 2.002 s in all.
        EXPECT_TRUE(mainTank->tank->isShield());
        RunFor(step + 0.004, frame);
        EXPECT_FALSE(mainTank->tank->isShield());

        // An item's 16.35 s.
        game::Item* item = battle->GetItem(MapCore::ITEM_COIN);
        ASSERT_NE(item, nullptr);
        item->isUnused = true;
        item->transform().SetLocalPosition(objects.map->GetItemMapPosition(12, 12));
        item->StartCountDown();
        // The same margins as for the shield: with 0.1 s frames, 16.248 s and then 0.104 s more.
        RunFor(16.35 - step - 0.002, frame);
        EXPECT_TRUE(item->sceneObject().activeSelf());
        RunFor(step + 0.004, frame);
        EXPECT_FALSE(item->sceneObject().activeSelf());
        // Hiding the item is not enough: when its time is up it must also be back in the pool,
        // exactly once.
        EXPECT_EQ(objects.pool->PooledCount("Item"), 1);
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace battle_test

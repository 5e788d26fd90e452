// The computer driver: when it fires (walls, friends, the star base) and how it plans when blocked.
#include <set>

#include "engine/core/Random.h"
#include "game/battle/ComputerInputControl.h"
#include "game/core/BattleRandom.h"
#include "tests/game/battle/BattleRulesFixture.h"

namespace {

using battle_test::OpenMap;
using game::ComputerInputControl;
using game::MapCore;
using game::TankControl;
using game::GameDefine::Direction;
using game::GameDefine::Location;

// The same length as the default frame of Frames, so a Drive call by hand advances the driver by
// as much time as the engine frame beside it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUp = 0;
constexpr int kDown = 180;
// View numbers, which PlaceTank writes to the tank's index before it configures the tank's
// parameters.
constexpr int kEnemyView = 1;
constexpr int kMainView = 21;
constexpr int kHelperView = 31;

/// Fills the four cells of a 2 x 2 block with a ground code.
void PutBlock(game::MapData& map, Location block, int code)
{
    for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 2; ++dy) {
            // The block's location is its lowest column and row, and cells are stored row by row.
            // On a board of 20, block {4, 12} fills indices 244, 245, 264 and 265. There is no
            // range check, so the block must lie wholly on the board.
            map.ground[static_cast<size_t>((block.y + dy) * map.boardSize + block.x + dx)] = code;
        }
    }
}

class ComputerDriver : public battle_test::BattleRules {
protected:
    /// The battle on `map` with `enemySlots` computer enemies and play held, so tanks stand where placed.
    void Build(const game::MapData& map, int enemySlots = 2)
    {
        StartBattle(map, enemySlots);
        // Must follow StartBattle, which leaves play started.
        battle->isGameStart = false;
    }
    static ComputerInputControl* DriverOf(TankControl* tank)
    {
        // Null if the tank has another kind of driver, such as the scripted one StartBattle gives
        // the main tank.
        return dynamic_cast<ComputerInputControl*>(tank->tankInputControl);
    }
    /// One frame, so the physics world sees where the tanks now stand.
    void Settle() { Frames(1); }
};

TEST_F(ComputerDriver, EnemyHoldsFireOnlyWhenAFellowEnemyWouldBeHitFirst)
{
    struct Case {
        const char* what;
        bool wallBetween;
        bool fellowAhead;
        bool playerAhead;
        bool fires;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"a fellow enemy in line", false, true, false, false},
             {"a wall before the fellow enemy", true, true, false, true},
             {"a player tank in line", false, false, true, true},
             {"nothing in line", false, false, false, true},
         }) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh engine and battle, so the fixture is taken down and set up
        // again, the first time undoing the set-up done before the test body.
        TearDown();
        SetUp();
        game::MapData map = OpenMap(20);
        if (c.wallBetween) {
            // The wall fills rows 12 and 13, between the shooter at row 8 and the tank at row 15.
            PutBlock(map, {4, 12}, MapCore::ELEMENT_BRICK_0);
        }
        Build(map);
        TankControl* shooter = battle->enemyTank()[0];
        PlaceTank(shooter, {4, 8}, kEnemyView, 0, kUp);
        if (c.fellowAhead) {
            PlaceTank(battle->enemyTank()[1], {4, 15}, kEnemyView, 0, kUp);
        }
        if (c.playerAhead) {
            PlaceTank(battle->mainTank, {4, 15}, kMainView, 0, kUp);
        }
        ComputerInputControl* driver = DriverOf(shooter);
        driver->isStopMoving = true; // held in place, so only the fire decision speaks
        Settle();
        // Called by hand so that the decision is made after the settled frame, when the placed
        // tanks can be found.
        driver->Drive(kFrame);
        EXPECT_EQ(driver->isFire(), c.fires);
        EXPECT_EQ(driver->direction(), Direction::NONE);
        if (c.wallBetween) {
            // Shows why the enemy fires in this case: the wall is measured as nearer than the
            // fellow enemy, so the wall would take the bullet.
            EXPECT_LT(driver->lastElementDistance(), driver->lastTankDistance());
        }
    }
}

TEST_F(ComputerDriver, HelperFiresOnlyAtAnEnemyWithNothingInBetween)
{
    struct Case {
        const char* what;
        bool wallBetween;
        bool baseBetween;
        bool friendAhead;
        bool enemyAhead;
        bool fires;
    };
    // Unlike an enemy, the helper also holds fire when nothing is in line or when a brick wall
    // comes first.
    for (const Case& c : std::initializer_list<Case>{
             {"an enemy in clear line", false, false, false, true, true},
             {"a brick wall before the enemy", true, false, false, true, false},
             {"its own star base before the enemy", false, true, false, true, false},
             {"the main tank in line", false, false, true, false, false},
             {"nothing in line", false, false, false, false, false},
         }) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        game::MapData map = OpenMap(20);
        if (c.wallBetween) {
            PutBlock(map, {4, 12}, MapCore::ELEMENT_BRICK_0);
        }
        if (c.baseBetween) {
            // Has to be set before Build, which creates the battle from the map. The base covers
            // two rows from row 11, between the helper at row 6 and the enemy at row 16.
            map.others[game::MapData::kStarBaseSlot] = {4, 11};
        }
        Build(map);
        TankControl* helper = battle->helperTank;
        // The helper is there although the fixture gives it no lives, because StartBattle
        // configures one in either mode. Outside two-player mode it gets a computer driver, which
        // DriverOf needs below.
        ASSERT_NE(helper, nullptr);
        PlaceTank(helper, {4, 6}, kHelperView, 0, kUp);
        if (c.enemyAhead) {
            PlaceTank(battle->enemyTank()[0], {4, 16}, kEnemyView, 0, kUp);
        }
        if (c.friendAhead) {
            PlaceTank(battle->mainTank, {4, 14}, kMainView, 0, kUp);
        }
        ComputerInputControl* driver = DriverOf(helper);
        driver->isStopMoving = true; // the player holds the helper: it never moves, it may still fire
        Settle();
        driver->Drive(kFrame);
        EXPECT_EQ(driver->isFire(), c.fires);
        EXPECT_EQ(driver->direction(), Direction::NONE);
        if (c.baseBetween) {
            // The enemy behind the base must not even be listed as a target, so the base ends the
            // search and does not merely forbid the shot.
            EXPECT_TRUE(driver->tankList.empty());
        }
    }
}

TEST_F(ComputerDriver, BoxedInEnemyKeepsToTheBoardAndReplansEveryTwoSeconds)
{
    struct Case {
        const char* what;
        Location block;
        // The directions a plan may choose. In the corner, down and left would leave the board;
        // rock does not rule a direction out, since the tank can turn towards it.
        std::set<Direction> onBoard;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"in the open", {8, 8}, {Direction::UP, Direction::DOWN, Direction::LEFT, Direction::RIGHT}},
             {"in the bottom-left corner", {0, 0}, {Direction::UP, Direction::RIGHT}},
         }) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        game::MapData map = OpenMap(20);
        // Rock all round the block; the enemy's own block stays clear.
        for (int x = c.block.x - 2; x <= c.block.x + 2; x += 2) {
            for (int y = c.block.y - 2; y <= c.block.y + 2; y += 2) {
                // Skips the enemy's own block and those beyond the left and bottom edges, for
                // which PutBlock would write to wrong cells. Around {8, 8} this leaves eight
                // blocks, in the corner three: {0, 2}, {2, 0} and {2, 2}.
                if (!(Location{x, y} == c.block) && x >= 0 && y >= 0) {
                    PutBlock(map, {x, y}, MapCore::ELEMENT_ROCK);
                }
            }
        }
        // Moves the players' starts away from the rock, which in the corner case covers {2, 0},
        // one of the starts OpenMap sets.
        map.others[game::MapData::kMainTankSlot] = {10, 0};
        map.others[game::MapData::kSecondTankSlot] = {14, 0};
        Build(map, 1);
        TankControl* enemy = battle->enemyTank()[0];
        PlaceTank(enemy, c.block, kEnemyView, 0, kDown);
        ComputerInputControl* driver = DriverOf(enemy);
        driver->SetEnabled(false); // driven by hand below, frame by frame
        battle->isGameStart = true;

        std::vector<int> planFrames;
        Location planned = driver->plannedLocation();
        // Taken before the loop, so only plans made by the loop's own frames are recorded.
        int lastPlans = driver->planCount();
        for (int frame = 0; frame < 270; ++frame) { // 4.5 s: before the earliest rest
            Frames(1);
            driver->Drive(kFrame);
            if (driver->planCount() != lastPlans) {
                lastPlans = driver->planCount();
                planFrames.push_back(frame);
                planned = driver->plannedLocation();
                EXPECT_TRUE(c.onBoard.contains(driver->direction())) << "frame " << frame;
                EXPECT_FALSE(planned.OutOfRange(0, battle->MaxMove()));
            }
            // Plans may point at the rock, but the tank must never be given a target outside its
            // own block.
            EXPECT_EQ(enemy->targetLocation, c.block) << "frame " << frame;
        }
        // Plans are due at about frames 0, 120 and 240; the next would come near 360, after the
        // loop has ended. The assertion also guards the indexing below.
        ASSERT_EQ(planFrames.size(), 3u);
        EXPECT_EQ(planFrames[0], 0);
        // Two seconds are 120 frames; one frame of slack allows for rounding when fractions of a
        // second are added up.
        EXPECT_NEAR(planFrames[1] - planFrames[0], 120, 1);
        EXPECT_NEAR(planFrames[2] - planFrames[1], 120, 1);
    }
}

TEST_F(ComputerDriver, OpenFieldFirstChoiceIsMostlyUpOrDown)
{
    // Four free ways and no direction yet: the perpendicular rule picks UP or DOWN, so do half of the
    // one-in-twenty random picks: 97.5 % in all.
    Build(OpenMap(20));
    TankControl* enemy = battle->enemyTank()[0];
    PlaceTank(enemy, {8, 8}, kEnemyView, 0, kDown);
    ComputerInputControl* driver = DriverOf(enemy);
    driver->SetEnabled(false);
    Settle();
    // Seeded after the battle is built and settled, so random draws made until then do not affect
    // the sample.
    game::BattleRandom::Seed(99);
    int vertical = 0;
    constexpr int kTries = 4000;
    for (int i = 0; i < kTries; ++i) {
        driver->isStopMoving = true; // holding clears the direction
        // This held call resets the direction to NONE, so the next call makes a first choice
        // again. Without it, later tries would depend on the direction chosen before.
        driver->Drive(kFrame);
        driver->isStopMoving = false;
        driver->Drive(kFrame);
        ASSERT_NE(driver->direction(), Direction::NONE);
        vertical += driver->direction() == Direction::UP || driver->direction() == Direction::DOWN ? 1 : 0;
    }
    // 0.95 + 0.05 x 0.5 = 0.975, or 3900 of 4000 tries. The tolerance accepts about 3860 to 3940,
    // roughly four standard deviations either way.
    EXPECT_NEAR(static_cast<double>(vertical) / kTries, 0.975, 0.01);
}

} // namespace

// Autoplay of a player's tank: it fires at an enemy in clear line, never along its own base's line,
// never into a friend, and finds its way to an enemy it cannot see yet.
#include "game/battle/AutoPlayInputControl.h"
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

} // namespace

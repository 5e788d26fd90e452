// Nothing a warm battle does from frame to frame allocates: here, the repair item and its whole timeline,
// counted through a replaced operator new.
#include "BattleRulesFixture.h"
#include "game/battle/Item.h"
#include "game/battle/PickUpNames.h"
#include "game/battlefield/StarBase.h"
#include "tests/support/CountingAllocator.h"

namespace battle_test {
namespace {

using game::MapCore;

TEST_F(BattleRules, ARepairFromTheStockAndItsWholeTimelineAllocateNothing)
{
    game::MapData map = OpenMap();
    for (int x = 6; x <= 9; ++x) {
        SetCell(map, map.ground, x, 4, MapCore::ELEMENT_BRICK_0); // the ring's top row
    }
    StartBattle(map);
    Frames(60); // the players are in; the first frames' work is done
    game::StarBase* base = objects.map->starBase;
    ASSERT_NE(base, nullptr);
    ASSERT_FALSE(base->elements.empty());
    int used = 0;
    bool started = false;
    bool ended = false;
    int made = 0;
    {
        test_support::AllocationScope counted;
        used = battle->UseItem(MapCore::ITEM_REPAIR, nullptr);
        Frames(2);
        started = base->isRepairing();
        RunFor(16);
        ended = !base->isRepairing();
        made = counted.count();
    }
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended);
    EXPECT_EQ(made, 0);
}

TEST_F(BattleRules, APickUpAndItsFloatingNameAllocateNothing)
{
    StartBattle(OpenMap());
    Frames(60);
    auto pickUp = [&] {
        game::Item* item = battle->GetItem(MapCore::ITEM_SHIELD);
        item->isUnused = true;
        battle->ItemCapture(mainTank->tank, item);
    };
    pickUp(); // the first of its kind warms up the shield and the pool
    RunFor(2);
    int made = 0;
    {
        test_support::AllocationScope counted;
        pickUp();
        RunFor(1.2);
        made = counted.count();
    }
    EXPECT_FALSE(battle->pickUpNames->isShowing(MapCore::ITEM_SHIELD));
    EXPECT_EQ(made, 0);
}

} // namespace
} // namespace battle_test

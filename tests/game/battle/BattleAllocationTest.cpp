// Nothing a warm battle does from frame to frame allocates: here, the repair item and its whole timeline,
// counted through a replaced operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "BattleRulesFixture.h"
#include "game/battlefield/StarBase.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
} // namespace

// The replacement pair is malloc and free on both sides, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (gCounting) {
        ++gAllocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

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
    gAllocations = 0;
    gCounting = true;
    EXPECT_EQ(battle->UseItem(MapCore::ITEM_REPAIR, nullptr), 1);
    Frames(2);
    const bool started = base->isRepairing();
    RunFor(16);
    const bool ended = !base->isRepairing();
    gCounting = false;
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended);
    EXPECT_EQ(gAllocations.load(), 0);
}

} // namespace
} // namespace battle_test

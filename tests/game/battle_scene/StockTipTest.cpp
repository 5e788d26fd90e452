#include <gtest/gtest.h>

#include "game/battle_scene/StockTip.h"

namespace game {
namespace {

TEST(StockTipTest, ALongUseLineBreaksInTwoNearItsMiddleAtASpaceACommaOrBetweenCharacters)
{
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"Every enemy on the field loses a level", "Every enemy on the\nfield loses a level"},
        {"No harm for 15 s, and faster", "No harm for\n15 s, and faster"},
        // After the Chinese comma, the break nearest the middle.
        {"15秒不受傷害，速度更快", "15秒不受傷害，\n速度更快"},
        // No space nor comma: between two whole characters.
        {"場上每個敵人降一級", "場上每個\n敵人降一級"},
        {"a", "a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StockTip::InTwoLines(c.text), c.lines) << c.text;
    }
}

} // namespace
} // namespace game

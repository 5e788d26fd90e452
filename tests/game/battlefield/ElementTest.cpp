// The damage model of the terrain: hit levels, bricks losing halves, hard blocks wearing and breaking.
#include "tests/game/battlefield/BattlefieldFixture.h"

#include "game/core/MapCore.h"

using battlefield_test::Battlefield;
using game::Element;
using game::GameDefine::Direction;

namespace {

// Strikes single terrain elements directly, without building a map. Make gives an element its code
// and life, CheckHitLevel picks and stores the level a shot reaches, and OnBulletHit then changes
// code, life and picture. A code holds the kind in its low byte and the surviving quarters in bits
// 0xF00, so bricks shrink by quarters while hard blocks keep all four until their life runs out.
class Elements : public Battlefield {
protected:
    Element* Make(int data, int life = 0)
    {
        Element* element = display->CreateElement(display->ground, "brick0-15");
        element->data = data;
        element->life = life;
        return element;
    }
};

} // namespace

TEST_F(Elements, BrickLosesTheHalfABulletMeetsFirst)
{
    struct Hit { Direction direction; int power; int level; int data; const char* picture; };
    struct Case { const char* what; int start; std::vector<Hit> hits; };
    // Quarter bits are 4 and 8 for the top left and right, 1 and 2 for the bottom ones. A shot
    // going UP meets the bottom half first, so 0xF01 loses 0x300 and becomes 0xC01, pictured as
    // brick-12; the next shot reaches level 1 and takes the rest. Power 6 still takes one half,
    // while 10 and 16 clear both at once.
    const Case cases[] = {
        {"two light shots from below", 0xF01,
         {{Direction::UP, 2, 2, 0xC01, "brick-12"}, {Direction::UP, 2, 1, 0x001, nullptr}}},
        {"from above, then from the left", 0xF02,
         {{Direction::DOWN, 6, 2, 0x302, "brick-3"}, {Direction::LEFT, 0, 2, 0x102, "brick-1"},
          {Direction::LEFT, 0, 1, 0x002, nullptr}}},
        {"top-left quarter, shot leftwards", 0x401, {{Direction::LEFT, 2, 1, 0x001, nullptr}}},
        {"from the right", 0xF04, {{Direction::RIGHT, 2, 2, 0xA04, "brick-10"}}},
        {"heavy shot", 0xF03, {{Direction::RIGHT, 16, 2, 0x003, nullptr}}},
        {"heavy threshold", 0xF01, {{Direction::DOWN, 10, 2, 0x001, nullptr}}},
    };
    for (const Case& c : cases) {
        Element* brick = Make(c.start);
        for (const Hit& h : c.hits) {
            // The stored level outlives a call, as the next test shows, so it is reset to keep one
            // hit's level from passing for the next one's.
            brick->hitLevel = 0;
            EXPECT_EQ(brick->CheckHitLevel(h.direction, h.power), h.level) << c.what;
            EXPECT_EQ(brick->hitLevel, h.level);
            brick->OnBulletHit(h.direction, h.power);
            EXPECT_EQ(brick->data, h.data) << c.what;
            EXPECT_EQ(brick->image->sprite(), h.picture ? Sprite(h.picture) : nullptr) << c.what;
        }
    }
}

TEST_F(Elements, HitLevelWithoutDirectionKeepsTheLastLevel)
{
    Element* brick = Make(0xF01);
    brick->hitLevel = 0;
    EXPECT_EQ(brick->CheckHitLevel(Direction::NONE, 2), 0);
    brick->hitLevel = 1;
    EXPECT_EQ(brick->CheckHitLevel(Direction::NONE, 2), 1);
    brick->OnBulletHit(Direction::NONE, 2);
    // Level 1 is still stored here, yet a hit without a direction removes no quarter.
    EXPECT_EQ(brick->data, 0xF01);
    // Hard blocks are always struck on their near half.
    Element* rock = Make(0xF0C, 20);
    EXPECT_EQ(rock->CheckHitLevel(Direction::NONE, 0), 2);
}

TEST_F(Elements, HardBlocksWearAndBreakByTheirLife)
{
    enum Event { Sound, Worn, Destroyed };
    // Each entry of hits pairs the life expected after that hit with what the hit should cause.
    struct Case { const char* what; int data; int life; int power; std::vector<std::pair<int, Event>> hits; const char* worn; };
    // Power is subtracted on every hit, and a block breaks only once that takes its life below
    // zero: ice with life 6 and power 2 goes 4, 2, 0, -2 and survives the 0.
    const Case cases[] = {
        {"ice, power 2", 0xF0B, 6, 2, {{4, Sound}, {2, Worn}, {0, Sound}, {-2, Destroyed}}, "ice-1"},
        {"ice, power 6", 0xF0B, 6, 6, {{0, Worn}, {-6, Destroyed}}, "ice-1"},
        {"ice, power 16", 0xF0B, 6, 16, {{-10, Destroyed}}, "ice-1"},
        {"gold, power 30", 0xF0E, 120, 30, {{90, Sound}, {60, Sound}, {30, Worn}, {0, Sound}, {-30, Destroyed}}, "gold-1"},
        {"rock, power 0", 0xF0C, 20, 0, {{20, Sound}, {20, Sound}, {20, Sound}}, "rock-1"},
        // A base ring rock a repair restored keeps its life below zero; power 0 still only sounds.
        {"restored rock below zero, power 0", 0xF0C, -3, 0, {{-3, Sound}, {-3, Sound}}, "rock-1"},
        {"rock at life 0, power 0", 0xF0C, 0, 0, {{0, Sound}}, "rock-1"},
        {"restored rock below zero, power 1", 0xF0C, -3, 1, {{-4, Destroyed}}, "rock-1"},
        {"metal, power 30", 0xF0D, 56, 30, {{26, Worn}, {-4, Destroyed}}, "metal-1"},
    };
    sounds->sound.clear(); // every absorbed hit then shows as "No this Sound"
    runner->Run(1);        // the sound manager reads the sound setting at its start
    for (const Case& c : cases) {
        Element* block = Make(c.data, c.life);
        const engine::Sprite* intact = Sprite("rock-0");
        block->ConfigImage(intact);
        // The expected picture carries over between hits, so a hit that only sounds must leave a
        // worn block looking worn.
        const engine::Sprite* picture = intact;
        for (const auto& [life, event] : c.hits) {
            lines.clear();
            block->OnBulletHit(Direction::UP, c.power);
            EXPECT_EQ(block->life, life) << c.what;
            EXPECT_EQ(LoggedCount("No this Sound"), event == Sound ? 1 : 0) << c.what << " at " << life;
            if (event == Worn) {
                picture = Sprite(c.worn);
            }
            if (event == Destroyed) {
                picture = nullptr;
            }
            EXPECT_EQ(block->image->sprite(), picture) << c.what << " at " << life;
            // Hard blocks lose no single quarters: the parameter stays 0xF00 until destruction
            // clears it in one go, and the kind in the low byte remains even then.
            EXPECT_EQ(block->data & game::MapCore::ELEMENT_PARAMETER, event == Destroyed ? 0 : 0xF00) << c.what;
            EXPECT_EQ(block->data & game::MapCore::ELEMENT_MASK, c.data & 0xFF);
        }
    }
}

TEST_F(Elements, ClearGroundElementRemovesItOutright)
{
    Element* brick = Make(0xF01);
    brick->ClearGroundElement();
    // Unlike a bullet, which leaves the kind code behind, this clears the whole code.
    EXPECT_EQ(brick->data, 0);
    EXPECT_EQ(brick->image->sprite(), nullptr);
    EXPECT_EQ(NameOf(brick), "none");
}

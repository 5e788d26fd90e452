// Grid cells, directions and the tank tables.
#include <gtest/gtest.h>

#include "game/core/GameDefine.h"
#include "game/core/MapCore.h"

using game::MapCore;
using game::GameDefine::Convert;
using game::GameDefine::Direction;
using game::GameDefine::Location;

TEST(Location, LimitClampsEachCoordinateIntoTheClosedRange)
{
    // The two coordinates are clamped independently: {-3, 30} becomes {0, 24}, one raised to the
    // lower bound and the other cut to the upper one.
    struct Case { Location in; Location out; };
    const Case cases[] = {{{-3, 30}, {0, 24}}, {{5, 24}, {5, 24}}, {{25, -1}, {24, 0}}, {{0, 0}, {0, 0}}};
    for (const Case& c : cases) {
        Location l = c.in;
        l.Limit(0, 24);
        EXPECT_EQ(l, c.out) << c.in.ToString();
    }
}

TEST(Location, OutOfRangeKeepsTheBoundsInRange)
{
    struct Case { Location l; bool out; };
    // Both bounds count as inside, so 0 and 24 pass while -1 and 25 do not. One bad coordinate is
    // enough to put the whole cell out of range.
    const Case cases[] = {{{0, 24}, false}, {{24, 0}, false}, {{-1, 0}, true}, {{0, 25}, true}, {{25, 25}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.l.OutOfRange(0, 24), c.out) << c.l.ToString();
    }
}

TEST(Location, TextDistanceAndSteps)
{
    EXPECT_EQ(Location(3, -1).ToString(), "(3,-1)");
    EXPECT_EQ(Location(0, 0).ToString(), "(0,0)");
    EXPECT_EQ(Location(10, 2).key(), "10,2");
    EXPECT_EQ(Location(3, -1).key(), "3,-1");

    // Distance is the sum of the absolute differences along both axes, |1 - 4| + |1 - (-1)| = 3 +
    // 2 = 5, and it is the same from either end.
    EXPECT_EQ(Location(1, 1).Distance({4, -1}), 5);
    EXPECT_EQ(Location(4, -1).Distance({1, 1}), 5);
    EXPECT_TRUE(Location(2, 7).isSameLocationTo({2, 7}));
    EXPECT_FALSE(Location(2, 7).isSameLocationTo({7, 2}));

    Location l(5, 5);
    l.Add(Convert::ToLocation(Direction::NONE));
    EXPECT_EQ(l, Location(5, 5));
    // Up raises y because rows count from the bottom: (5,5) plus (-1,0) plus (0,1) gives (4,6).
    l.Add(Convert::ToLocation(Direction::LEFT));
    l.Add(Convert::ToLocation(Direction::UP));
    EXPECT_EQ(l, Location(4, 6));
}

TEST(Convert, EveryDirectionHasItsAngleVectorAndStep)
{
    struct Case { Direction d; int angle; float vx, vy; Location step; };
    // Angles are degrees turned counter-clockwise from up, so LEFT is 90 and RIGHT is -90. NONE
    // shares angle 0 with UP, and only its zero vector and step tell the two apart.
    const Case cases[] = {
        {Direction::NONE, 0, 0, 0, {0, 0}},    {Direction::UP, 0, 0, 1, {0, 1}},
        {Direction::DOWN, 180, 0, -1, {0, -1}}, {Direction::LEFT, 90, -1, 0, {-1, 0}},
        {Direction::RIGHT, -90, 1, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert::ToAngle(c.d), c.angle);
        EXPECT_EQ(Convert::ToVector2(c.d), (engine::Vector2{c.vx, c.vy}));
        EXPECT_EQ(Convert::ToLocation(c.d), c.step);
    }
    // A number outside the five reads as NONE, never past the tables.
    for (int bad : {5, -1, 1000}) {
        EXPECT_EQ(Convert::ToLocation(static_cast<Direction>(bad)), Location(0, 0)) << bad;
        EXPECT_EQ(Convert::ToAngle(static_cast<Direction>(bad)), 0) << bad;
    }
}

TEST(MapCore, TankRowsAndTheirDerivedNames)
{
    const auto& top = MapCore::playTankParameters[3];
    EXPECT_EQ(top.bulletName(), "bullet10");
    EXPECT_EQ(top.fireSound(), 9);
    EXPECT_EQ(MapCore::helperTankParameters[2].bulletName(), "bullet2");
    // Single-precision values, as the tanks compare them.
    EXPECT_EQ(MapCore::playTankParameters[2].tankFireTime, 0.43f);
    // 0.43 has no exact binary form. Widening the float exposes its rounded value, so a row stored
    // in double precision would fail here.
    EXPECT_EQ(static_cast<double>(MapCore::playTankParameters[2].tankFireTime), 0.4300000071525574);

    // Enemy kinds are looked up by their number, an unknown kind takes the first row.
    const auto& armoured = MapCore::FindEnemyTankParameter(15);
    EXPECT_EQ(armoured.tankSpeed, 0.85f);
    EXPECT_EQ(armoured.bulletPower, 5);
    // The addresses are compared, so the lookup has to return a reference to the table row itself,
    // not an equal copy.
    EXPECT_EQ(&MapCore::FindEnemyTankParameter(7), &MapCore::enemyTankParameters[0]);
    EXPECT_EQ(MapCore::FindEnemyTankParameter(3).bulletPower, 0);
}

TEST(MapCore, ElementCodeLayout)
{
    // Both codes share the low bits 0x00C and differ only in 0xF00. The kind can therefore still
    // be read as rock after the parameter bits have gone to zero.
    const int present = 0xF0C;
    const int gone = 0x00C;
    EXPECT_EQ(present & MapCore::ELEMENT_MASK, MapCore::ELEMENT_ROCK);
    EXPECT_NE(present & MapCore::ELEMENT_PARAMETER, 0);
    EXPECT_EQ(gone & MapCore::ELEMENT_MASK, MapCore::ELEMENT_ROCK);
    EXPECT_EQ(gone & MapCore::ELEMENT_PARAMETER, 0);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(MapCore::elementLife[row], 2 * MapCore::elementLifeHalf[row]);
    }
}

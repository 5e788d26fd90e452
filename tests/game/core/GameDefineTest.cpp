// Grid cells, directions and the tank tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameDefine.h"
#include "game/core/MapCore.h"

using game::MapCore;
using game::GameDefine::Convert;
using game::GameDefine::Direction;
using game::GameDefine::Location;

// Limit changes the location in place, so the test works on a copy and keeps the input for the
// failure message. Each coordinate is clamped by itself: from (-3, 30) x rises to 0 and y drops to
// 24, while a 24 stays because the upper bound belongs to the range.
TEST(Location, LimitClampsEachCoordinateIntoTheClosedRange)
{
    struct Case { Location in; Location out; };
    const Case cases[] = {{{-3, 30}, {0, 24}}, {{5, 24}, {5, 24}}, {{25, -1}, {24, 0}}, {{0, 0}, {0, 0}}};
    for (const Case& c : cases) {
        Location l = c.in;
        l.Limit(0, 24);
        EXPECT_EQ(l, c.out) << c.in.ToString();
    }
}

// One coordinate outside is enough. Both bounds count as inside, the same closed range that Limit
// clamps to: (24, 0) is in, (0, 25) is out.
TEST(Location, OutOfRangeKeepsTheBoundsInRange)
{
    struct Case { Location l; bool out; };
    const Case cases[] = {{{0, 24}, false}, {{24, 0}, false}, {{-1, 0}, true}, {{0, 25}, true}, {{25, 25}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.l.OutOfRange(0, 24), c.out) << c.l.ToString();
    }
}

TEST(Location, TextDistanceAndSteps)
{
    EXPECT_EQ(Location(3, -1).ToString(), "(3,-1)");
    EXPECT_EQ(Location(0, 0).ToString(), "(0,0)");
    // The key is the bare pair, without the parentheses that ToString puts around it.
    EXPECT_EQ(Location(10, 2).key(), "10,2");
    EXPECT_EQ(Location(3, -1).key(), "3,-1");

    // The distance adds the two coordinate differences instead of taking the straight line: |1 -
    // 4| + |1 - (-1)| = 3 + 2 = 5, the same from either end.
    EXPECT_EQ(Location(1, 1).Distance({4, -1}), 5);
    EXPECT_EQ(Location(4, -1).Distance({1, 1}), 5);
    EXPECT_TRUE(Location(2, 7).isSameLocationTo({2, 7}));
    EXPECT_FALSE(Location(2, 7).isSameLocationTo({7, 2}));

    Location l(5, 5);
    // Add changes l, so the steps build on each other: NONE leaves (5, 5), LEFT gives (4, 5), UP
    // gives (4, 6). Up means a growing y.
    l.Add(Convert::ToLocation(Direction::NONE));
    EXPECT_EQ(l, Location(5, 5));
    l.Add(Convert::ToLocation(Direction::LEFT));
    l.Add(Convert::ToLocation(Direction::UP));
    EXPECT_EQ(l, Location(4, 6));
}

// Angles turn counterclockwise from UP, so LEFT is 90 and RIGHT is -90. NONE shares the angle 0
// with UP; only the vector and the step tell the two apart.
TEST(Convert, EveryDirectionHasItsAngleVectorAndStep)
{
    struct Case { Direction d; int angle; float vx, vy; Location step; };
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
    // Name and sound both derive from the bullet kind: kind 10 gives "bullet10" and sound 10 - 1 =
    // 9.
    EXPECT_EQ(top.bulletName(), "bullet10");
    EXPECT_EQ(top.fireSound(), 9);
    EXPECT_EQ(MapCore::helperTankParameters[2].bulletName(), "bullet2");
    // Single-precision values, as the tanks compare them.
    EXPECT_EQ(MapCore::playTankParameters[2].tankFireTime, 0.43f);
    // 0.43 has no exact binary form. Widening the float shows the value it really holds, which
    // differs from the double 0.43, so comparisons need the f suffix.
    EXPECT_EQ(static_cast<double>(MapCore::playTankParameters[2].tankFireTime), 0.4300000071525574);

    // Enemy kinds are looked up by their number, an unknown kind takes the first row.
    const auto& armoured = MapCore::FindEnemyTankParameter(15);
    // Kind 15 stands sixth in the table, between 5 and 6, so a kind number can't serve as a
    // position.
    EXPECT_EQ(armoured.tankSpeed, 0.85f);
    EXPECT_EQ(armoured.bulletPower, 5);
    // Comparing addresses shows that the fallback is the first row itself and not a copy of it.
    EXPECT_EQ(&MapCore::FindEnemyTankParameter(7), &MapCore::enemyTankParameters[0]);
    // A power of 0 is a real entry of kind 3; the fallback row would give 1.
    EXPECT_EQ(MapCore::FindEnemyTankParameter(3).bulletPower, 0);
}

TEST(MapCore, EveryRowOfTheThreeTankTablesHoldsItsNumbers)
{
    // index, speed, fire time, bullet kind, bullet speed, bullets at once, power: the values as designed.
    struct Row {
        int index;
        float tankSpeed, tankFireTime;
        int bulletType;
        float bulletSpeed;
        int maxNumberOfBullet, bulletPower;
    };
    // Rows are compared by position, so their order counts as well as their numbers. A deliberate
    // change to a table has to be repeated here.
    const std::vector<Row> player{
        {21, 1.0f, 0.6f, 1, 2.6f, 1, 2},
        {22, 1.15f, 0.5f, 2, 2.8f, 2, 6},
        {23, 1.25f, 0.43f, 3, 3.0f, 2, 16},
        {24, 1.35f, 0.3f, 10, 3.2f, 3, 30},
    };
    const std::vector<Row> helper{
        {31, 1.0f, 0.6f, 1, 2.5f, 1, 2},
        {32, 1.15f, 0.5f, 2, 2.7f, 2, 6},
        {33, 1.3f, 0.43f, 2, 2.9f, 2, 16},
    };
    const std::vector<Row> enemy{
        {1, 0.9f, 1.17f, 4, 2.2f, 1, 1},  {2, 0.85f, 1.0f, 5, 2.5f, 2, 2},  {3, 1.2f, 0.9f, 7, 2.8f, 1, 0},
        {4, 0.8f, 1.1f, 8, 2.2f, 2, 2},   {5, 0.75f, 1.0f, 9, 2.0f, 2, 3},  {15, 0.85f, 1.3f, 9, 2.1f, 2, 5},
        {6, 0.8f, 1.0f, 6, 2.7f, 2, 3},   {16, 0.75f, 1.1f, 6, 2.4f, 2, 6}, {17, 0.7f, 1.2f, 6, 2.1f, 3, 10},
    };
    const auto check = [](const char* table, const auto& rows, const std::vector<Row>& expected) {
        // A difference in size leaves only this lambda, before any row is indexed, and the
        // remaining tables are still checked.
        ASSERT_EQ(rows.size(), expected.size()) << table;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << table << " row " << i);
            const MapCore::TankParameter& row = rows[i];
            const Row& want = expected[i];
            EXPECT_EQ(row.index, want.index);
            EXPECT_EQ(row.tankSpeed, want.tankSpeed);
            EXPECT_EQ(row.tankFireTime, want.tankFireTime);
            EXPECT_EQ(row.bulletType, want.bulletType);
            EXPECT_EQ(row.bulletSpeed, want.bulletSpeed);
            EXPECT_EQ(row.maxNumberOfBullet, want.maxNumberOfBullet);
            EXPECT_EQ(row.bulletPower, want.bulletPower);
            EXPECT_EQ(row.bulletName(), "bullet" + std::to_string(want.bulletType));
            EXPECT_EQ(row.fireSound(), want.bulletType - 1);
        }
    };
    check("player", MapCore::playTankParameters, player);
    check("helper", MapCore::helperTankParameters, helper);
    check("enemy", MapCore::enemyTankParameters, enemy);
    // Enemy rows are found by their kind number.
    for (const Row& want : enemy) {
        // A kind that fell back to the first row would return index 1 and fail here, except for
        // kind 1 itself.
        EXPECT_EQ(MapCore::FindEnemyTankParameter(want.index).index, want.index);
    }
}

// Clearing the bits under 0xF00 marks an element as gone but leaves its kind readable: 0xF0C and
// 0x00C both still read as rock.
TEST(MapCore, ElementCodeLayout)
{
    const int present = 0xF0C;
    const int gone = 0x00C;
    EXPECT_EQ(present & MapCore::ELEMENT_MASK, MapCore::ELEMENT_ROCK);
    EXPECT_NE(present & MapCore::ELEMENT_PARAMETER, 0);
    EXPECT_EQ(gone & MapCore::ELEMENT_MASK, MapCore::ELEMENT_ROCK);
    EXPECT_EQ(gone & MapCore::ELEMENT_PARAMETER, 0);
    // The two life tables are tied together: whoever changes a value in one must keep it at twice
    // its half in the other.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(MapCore::elementLife[row], 2 * MapCore::elementLifeHalf[row]);
    }
}

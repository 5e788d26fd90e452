/*
 * Checks how a finger, the mouse or a direction given by the keys moves the joystick's knob and
 * sets its direction. The fixture builds the joystick at the screen's centre and steps one frame
 * to measure it, so offsets in the tests are pixels from kCentre. Input goes through the engine's
 * touch and mouse events, with frames stepped between them, and the tests then read the direction,
 * the tracked finger and the places of knob and indicator.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/battle_scene/PadFixture.h"

namespace game {
namespace {

using GameDefine::Direction;
using engine::TouchPhase;
using engine::Vector2;

class JoyStickTest : public testing::PadTest {
protected:
    void SetUp() override
    {
        // Has to run first, since it makes the root object that the joystick is attached to.
        PadTest::SetUp();
        joystick = MakeJoystick(rootObject);
        Frames(); // measures the base
    }

    /// A finger lands on the base at `from` (offset from the centre) and drags to `to`.
    void Drag(Vector2 from, Vector2 to, int finger = 1)
    {
        gameEngine->input().TouchEvent(finger, TouchPhase::Began, kCentre + from);
        // This frame lets the press be taken at `from` before the finger moves on; without it both
        // events would fall into one frame.
        Frames();
        gameEngine->input().TouchEvent(finger, TouchPhase::Moved, kCentre + to);
        Frames();
    }

    void Lift(Vector2 at, int finger = 1)
    {
        gameEngine->input().TouchEvent(finger, TouchPhase::Ended, kCentre + at);
        Frames();
    }

    JoyStick* joystick = nullptr;
};

TEST_F(JoyStickTest, MeasuresItsBaseOnScreen)
{
    EXPECT_FLOAT_EQ(joystick->radius, 140);
    EXPECT_FLOAT_EQ(joystick->movingRange, 0.47f * 140);
    // 0.15 * 140 = 21 pixels is the dead zone, and the knob's reach above is 0.47 * 140 = 65.8
    // pixels.
    EXPECT_FLOAT_EQ(joystick->sensitiveRange, 0.15f * 140);
}

TEST_F(JoyStickTest, DeadZoneAndTheFourDirections)
{
    const struct {
        Vector2 offset;
        Direction expected;
    } cases[] = {
        {{14, 0}, Direction::NONE},   // 10 % of the radius
        {{28, 0}, Direction::RIGHT},  // 20 %
        {{0, -28}, Direction::DOWN},
        {{-28, 0}, Direction::LEFT},
        {{30, 30}, Direction::UP},    // exactly 45 degrees counts as vertical
        {{-30, -30}, Direction::DOWN},
        {{31, 30}, Direction::RIGHT}, // a little more to the right than up
        {{-31, 30}, Direction::LEFT},
    };
    for (const auto& c : cases) {
        // The finger lands about 3 pixels from the centre, inside the dead zone of 21, so the
        // direction comes from the drag alone. An offset of 14 stays inside the zone and 28 is
        // outside.
        Drag({2, 2}, c.offset);
        EXPECT_TRUE(joystick->isTouched);
        EXPECT_EQ(joystick->direction(), c.expected) << c.offset.x << ", " << c.offset.y;
        Lift(c.offset);
        EXPECT_FALSE(joystick->isTouched);
        EXPECT_EQ(joystick->direction(), Direction::NONE);
    }
}

TEST_F(JoyStickTest, TheKnobStaysWithinReachAndTheIndicatorShowsTheDirection)
{
    // 120 pixels is beyond the knob's reach of 65.8, so the knob stops there while the direction
    // still follows the finger.
    Drag({10, 0}, {120, 0});
    const engine::Vector3 knob = joystick->headPointer->localPosition();
    EXPECT_NEAR(knob.x, 0.47f * 140, 0.01f);
    EXPECT_NEAR(knob.y, 0, 0.01f);
    EXPECT_EQ(joystick->direction(), Direction::RIGHT);
    EXPECT_FLOAT_EQ(joystick->pointer->localPosition().x, JoyStick::kPointerDistance);

    // Letting go brings both the knob and the indicator back to the centre.
    Lift({120, 0});
    EXPECT_FLOAT_EQ(joystick->headPointer->localPosition().x, 0);
    EXPECT_FLOAT_EQ(joystick->pointer->localPosition().x, 0);
}

TEST_F(JoyStickTest, FollowsTheFingerNearestTheCentre)
{
    // A finger already down on the fire button when the thumb lands near the centre.
    gameEngine->input().TouchEvent(7, TouchPhase::Began, {1100, 60});
    Frames();
    // The thumb lands about 7 pixels from the centre and finger 7 is almost 600 away. Finger 7
    // came first, so taking the earliest finger would fail here.
    Drag({5, 5}, {0, 60}, 3);
    EXPECT_EQ(joystick->currentTouchID, 3);
    EXPECT_EQ(joystick->direction(), Direction::UP);

    gameEngine->input().TouchEvent(7, TouchPhase::Ended, {1100, 60});
    Frames();
    EXPECT_TRUE(joystick->isTouched) << "lifting the other finger changes nothing";
    EXPECT_EQ(joystick->direction(), Direction::UP);
}

TEST_F(JoyStickTest, ReleasesWhenItsFingerIsGoneWithoutAReleaseEvent)
{
    gameEngine->input().TouchEvent(4, TouchPhase::Began, kCentre + Vector2{-50, 0});
    // About 361 pixels from the centre against 50 for finger 4, so finger 4 is the one to follow.
    gameEngine->input().TouchEvent(5, TouchPhase::Began, kCentre + Vector2{300, 200});
    Frames();
    joystick->OnJoyStickTouched(); // as the toolkit would, without its release following
    EXPECT_EQ(joystick->currentTouchID, 4);
    Frames();
    EXPECT_EQ(joystick->direction(), Direction::LEFT);
    gameEngine->input().TouchEvent(4, TouchPhase::Ended, kCentre + Vector2{-50, 0});
    // Finger 5 is still down, yet the joystick must let go and not move over to it.
    Frames(2);
    EXPECT_FALSE(joystick->isTouched);
    EXPECT_EQ(joystick->direction(), Direction::NONE);
}

TEST_F(JoyStickTest, AMousePressFollowsTheMouseUntilReleased)
{
    // No touch exists in this test, so the press has to be put down to the mouse.
    gameEngine->input().MouseMove(kCentre + Vector2{3, 3});
    gameEngine->input().MouseButtonEvent(0, true);
    Frames();
    EXPECT_TRUE(joystick->useMouseDetect);
    gameEngine->input().MouseMove(kCentre + Vector2{0, -90});
    Frames();
    EXPECT_EQ(joystick->direction(), Direction::DOWN);
    // Changes direction without a new press: 90 across outweighs 10 up, so down becomes left.
    gameEngine->input().MouseMove(kCentre + Vector2{-90, 10});
    Frames();
    EXPECT_EQ(joystick->direction(), Direction::LEFT);
    gameEngine->input().MouseButtonEvent(0, false);
    Frames();
    EXPECT_FALSE(joystick->isTouched);
    EXPECT_EQ(joystick->direction(), Direction::NONE);
}

TEST_F(JoyStickTest, KeyDirectionsShowOnTheKnobOnlyWhileUntouched)
{
    // A direction of length 1 puts the knob at its full reach, 0.47 * 140 = 65.8.
    joystick->ConfigHeadPointer({0, 1});
    EXPECT_NEAR(joystick->headPointer->localPosition().y, 65.8f, 0.01f);
    EXPECT_FLOAT_EQ(joystick->pointer->localPosition().y, JoyStick::kPointerDistance);
    joystick->ConfigHeadPointer({-1, 0});
    EXPECT_NEAR(joystick->headPointer->localPosition().x, -65.8f, 0.01f);
    EXPECT_FLOAT_EQ(joystick->pointer->localPosition().x, -JoyStick::kPointerDistance);
    EXPECT_FLOAT_EQ(joystick->pointer->localRotation(), 90);
    // The indicator points away from the centre on every side.
    const struct {
        Vector2 direction;
        float rotation;
    } sides[] = {{{0, 1}, 0}, {{0, -1}, 180}, {{-1, 0}, 90}, {{1, 0}, -90}};
    // Up is 0 and angles grow counter-clockwise, so left is 90 and right is -90.
    for (const auto& side : sides) {
        joystick->DisplayPointer(side.direction);
        EXPECT_FLOAT_EQ(joystick->pointer->localRotation(), side.rotation);
    }

    Drag({3, 3}, {0, 80});
    joystick->ConfigHeadPointer({1, 0});
    // The drag of 80 is held at 65.8, just above this limit; had the call to the right been
    // obeyed, y would have dropped to 0.
    EXPECT_GT(joystick->headPointer->localPosition().y, 60) << "the finger keeps the knob";
}

} // namespace
} // namespace game

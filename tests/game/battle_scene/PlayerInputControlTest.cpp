/*
 * Checks how a pad merges keys, direction buttons and the joystick into one direction and one fire
 * state. MakePad writes the steering setting, wires the buttons and then switches the pad on. Key
 * events go through the engine's input and need a frame to be read, while button touches are made
 * by calling the button's handlers directly. Keys and touches are held apart for each button, so
 * letting go of one leaves the other in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_scene/PadFixture.h"

namespace game {
namespace {

using GameDefine::Direction;
using engine::KeyCode;

class PlayerInputControlTest : public testing::PadTest {};

/// One step of a player's hands: a key or a touch on a direction button goes down or up.
struct Hand {
    enum Source { KEY, TOUCH } source;
    // Indexes both the player0 keys and the pad's buttons, so one number means the same direction
    // for a key and a touch.
    int index; // up, down, left, right
    bool down;
    // The pad's direction right after this step, not at the end of the case.
    Direction expected;
};

TEST_F(PlayerInputControlTest, TheLastPressedWinsAndReleasesFallBackInFixedOrder)
{
    const struct {
        const char* name;
        std::vector<Hand> hands;
    } cases[] = {
        {"up then left; left let go",
         {{Hand::KEY, 0, true, Direction::UP}, {Hand::KEY, 2, true, Direction::LEFT}, {Hand::KEY, 2, false, Direction::UP}}},
        {"down, left, right; right let go falls back to down, not to the later left",
         {{Hand::KEY, 1, true, Direction::DOWN},
          {Hand::KEY, 2, true, Direction::LEFT},
          {Hand::KEY, 3, true, Direction::RIGHT},
          {Hand::KEY, 3, false, Direction::DOWN}}},
        {"one direction held by key and touch stays until both let go",
         {{Hand::KEY, 0, true, Direction::UP},
          {Hand::TOUCH, 0, true, Direction::UP},
          {Hand::KEY, 0, false, Direction::UP},
          {Hand::TOUCH, 0, false, Direction::NONE}}},
        {"touch and key together: the later wins, the other remains",
         {{Hand::TOUCH, 2, true, Direction::LEFT},
          {Hand::KEY, 0, true, Direction::UP},
          {Hand::KEY, 0, false, Direction::LEFT},
          {Hand::TOUCH, 2, false, Direction::NONE}}},
    };
    for (const auto& c : cases) {
        PlayerInputControl* pad = MakePad(0);
        Frames();
        // In the second case down, left and right are held and right is let go. Down and left
        // remain, and down (1) wins over left (2) though left was pressed later.
        for (const Hand& hand : c.hands) {
            if (hand.source == Hand::KEY) {
                Key(PlayerInputControl::player0[static_cast<size_t>(hand.index)], hand.down);
            } else {
                TankControlButton* button = pad->buttons[static_cast<size_t>(hand.index)];
                hand.down ? button->OnButtonPressed() : button->OnButtonReleased();
                // Key steps a frame of its own; the handlers called above do not.
                Frames();
            }
            EXPECT_EQ(pad->direction(), hand.expected) << c.name;
        }
        engine::Destroy(&pad->sceneObject());
        // The first case ends with up still held and the second with down and left, so without
        // this those keys would carry over into the next case.
        gameEngine->input().ReleaseAll();
        Frames();
    }
}

TEST_F(PlayerInputControlTest, TheHeldButtonShowsPressed)
{
    PlayerInputControl* pad = MakePad(0);
    Frames();
    Key(KeyCode::DownArrow, true);
    Key(KeyCode::RightArrow, true);
    // Pictures are named, not loaded here: the widget keeps no sprite, so the names are what we check.
    EXPECT_TRUE(pad->buttons[3]->isPressed());
    EXPECT_EQ(pad->currentPressedButton, pad->buttons[3]);
    Key(KeyCode::RightArrow, false);
    // Right is let go while down is still held, so the highlight goes back to button 1.
    EXPECT_EQ(pad->currentPressedButton, pad->buttons[1]);
    Key(KeyCode::Space, true);
    EXPECT_TRUE(pad->isFire());
    pad->fireButton->OnButtonPressed();
    Key(KeyCode::Space, false);
    EXPECT_TRUE(pad->isFire()) << "the finger still holds fire";
    pad->fireButton->OnButtonReleased();
    // No frame is stepped after the finger lifts, so fire has to end at once.
    EXPECT_FALSE(pad->isFire());
}

TEST_F(PlayerInputControlTest, TwoPlayersShareOneKeyboard)
{
    PlayerInputControl* first = MakePad(1);
    PlayerInputControl* second = MakePad(2);
    Frames();
    Key(KeyCode::UpArrow, true);
    EXPECT_EQ(first->direction(), Direction::NONE);
    EXPECT_EQ(second->direction(), Direction::UP);
    // The up key is still down, so this also shows that one player's press does not disturb the
    // other's direction.
    Key(KeyCode::A, true);
    EXPECT_EQ(first->direction(), Direction::LEFT);
    EXPECT_EQ(second->direction(), Direction::UP);

    // Space fires for pad 0 in the test above but for neither pad here; the two Shift keys take
    // its place, left for pad 1 and right for pad 2.
    Key(KeyCode::Space, true);
    EXPECT_FALSE(first->isFire());
    EXPECT_FALSE(second->isFire());
    Key(KeyCode::LeftShift, true);
    EXPECT_TRUE(first->isFire());
    EXPECT_FALSE(second->isFire());
    Key(KeyCode::RightShift, true);
    EXPECT_TRUE(second->isFire());
}

TEST_F(PlayerInputControlTest, TheSinglePlayersPadFollowsTheSteeringSetting)
{
    // No frame is stepped before the checks: the choice is already made when MakePad returns. Both
    // pads own a joystick, and only its active state differs.
    PlayerInputControl* keys = MakePad(0, false);
    EXPECT_FALSE(keys->isJoystick);
    EXPECT_TRUE(keys->keyPad->activeSelf());
    EXPECT_FALSE(keys->joystick->sceneObject().activeSelf());
    PlayerInputControl* stick = MakePad(0, true);
    EXPECT_TRUE(stick->isJoystick);
    EXPECT_FALSE(stick->keyPad->activeSelf());
    EXPECT_TRUE(stick->joystick->sceneObject().activeSelf());
}

TEST_F(PlayerInputControlTest, WithTheJoystickKeysSteerOnlyWhileItIsUntouched)
{
    PlayerInputControl* pad = MakePad(0, true);
    Frames();
    EXPECT_EQ(pad->direction(), Direction::NONE);

    // Keys steer, and the knob shows their direction.
    Key(KeyCode::LeftArrow, true);
    EXPECT_EQ(pad->direction(), Direction::LEFT);
    // The knob goes to its full reach, 0.47 * 140 = 65.8, on the left.
    EXPECT_NEAR(pad->joystick->headPointer->localPosition().x, -65.8f, 0.01f);

    // A thumb on the joystick rules; keys, fire included, are not read.
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Began, kCentre + engine::Vector2{2, 2});
    Frames();
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Moved, kCentre + engine::Vector2{0, 80});
    Frames(2);
    // The left arrow has not been let go, so up shows that the thumb overrides a held key.
    EXPECT_EQ(pad->direction(), Direction::UP);
    Key(KeyCode::Space, true);
    EXPECT_FALSE(pad->isFire());
    Key(KeyCode::LeftArrow, false); // let go while the joystick is held
    Key(KeyCode::Space, false);

    gameEngine->input().TouchEvent(1, engine::TouchPhase::Ended, kCentre + engine::Vector2{0, 80});
    Frames(2);
    // The key went up while keys were not being read. A pad that missed this would go on steering
    // left with no key down.
    EXPECT_FALSE(pad->buttons[2]->isPressedKeyBoard) << "the release counts once the thumb is off";
    EXPECT_EQ(pad->direction(), Direction::NONE);
    // Space went down and up entirely under the thumb, so it must leave no late shot behind.
    EXPECT_FALSE(pad->isFire());
}

} // namespace
} // namespace game

/*
 * Checks a button that obeys both touch and a hot key and sends a command to another object. SetUp
 * puts a probe on the same object as the display the button points to, so a press that counts ends
 * in the probe's counter. The tests feed key and mouse events, step frames so that they are taken
 * in, and then read the counter, the picture's colour and the stock label.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UILabel.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/ControlButton.h"
#include "tests/game/battle_scene/PadFixture.h"

namespace game {
namespace {

using engine::KeyCode;

/// Hears the commands the buttons send to the heads-up display's object.
class CommandProbe : public engine::Component {
public:
    int heard = 0;
    // The command is matched by this text, which SetUp also gives the button's object as its name.
    CommandProbe() { On("ShieldButton", &CommandProbe::Shield); }
    void Shield() { ++heard; }
};

class ControlButtonTest : public testing::PadTest {
protected:
    void SetUp() override
    {
        PadTest::SetUp();
        engine::SceneObject* displayObject = engine::CreateObject("Battle UI", rootObject);
        display = displayObject->AddComponent<BattleUIControl>();
        probe = displayObject->AddComponent<CommandProbe>();
        engine::SceneObject* object = engine::CreateObject("ShieldButton", rootObject);
        image = object->AddComponent<engine::UISprite>();
        // No position is set, so the square sits at the screen's centre and a click at kCentre
        // lands on it.
        image->size = {80, 80};
        object->AddComponent<engine::UIButton>();
        button = object->AddComponent<ControlButton>();
        button->image = image;
        button->key = KeyCode::Alpha2;
        button->uiControl = display;
        button->amountLabel = engine::CreateObject("Amount", object)->AddComponent<engine::UILabel>();
        Frames();
    }

    // Key steps a frame after each event, so the press and the release are seen in separate
    // frames.
    void Tap(KeyCode key)
    {
        Key(key, true);
        Key(key, false);
    }

    BattleUIControl* display = nullptr;
    CommandProbe* probe = nullptr;
    engine::UISprite* image = nullptr;
    ControlButton* button = nullptr;
};

TEST_F(ControlButtonTest, TheHotKeyActsAsATouchAndTheCommandRunsOnRelease)
{
    EXPECT_TRUE(button->canPress) << "enabled when made";
    Key(KeyCode::Alpha2, true);
    // Holding the key only darkens the picture; the command waits for the release.
    EXPECT_EQ(probe->heard, 0);
    EXPECT_FLOAT_EQ(image->color.r, 0.4f);
    Key(KeyCode::Alpha2, false);
    EXPECT_EQ(probe->heard, 1);
    EXPECT_FLOAT_EQ(image->color.r, 1);

    gameEngine->input().MouseMove(kCentre);
    gameEngine->input().MouseButtonEvent(0, true);
    Frames();
    gameEngine->input().MouseButtonEvent(0, false);
    Frames();
    // The counter is not reset between the two halves: one command came from the key and one from
    // the mouse.
    EXPECT_EQ(probe->heard, 2);
}

TEST_F(ControlButtonTest, AStockOfZeroGreysTheButtonForTouchAndKey)
{
    const struct {
        int stock;
        const char* shown;
        bool canPress;
    } cases[] = {{3, "3", true}, {0, "", false}, {-1, "", false}, {1, "1", true}};
    // The order matters: 1 comes after 0 and -1, so the last case shows that new stock enables a
    // greyed button again.
    for (const auto& c : cases) {
        button->ConfigAmount(c.stock);
        EXPECT_EQ(button->amountLabel->text(), c.shown);
        EXPECT_EQ(button->canPress, c.canPress);
        EXPECT_EQ(button->box()->touchEnabled, c.canPress);
        EXPECT_FLOAT_EQ(button->amountLabel->color.a, c.canPress ? 1 : 0);
    }
    button->ConfigAmount(0);
    Tap(KeyCode::Alpha2);
    gameEngine->input().MouseMove(kCentre);
    gameEngine->input().MouseButtonEvent(0, true);
    Frames();
    gameEngine->input().MouseButtonEvent(0, false);
    Frames();
    // Neither the key nor the click got through, although both went down and up in full.
    EXPECT_EQ(probe->heard, 0);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
}

TEST_F(ControlButtonTest, AButtonWithoutStockKeepsItsStateAndAKeyPressedWhileGreyedDoesNotCount)
{
    button->amountLabel = nullptr;
    button->ConfigPressEnable(false);
    // With no label the stock is not taken over: amount stays 0, and 5 does not enable the button
    // again.
    button->ConfigAmount(5);
    EXPECT_FALSE(button->canPress);
    EXPECT_EQ(button->amount, 0);

    // Down while greyed, up once enabled again: no command.
    Key(KeyCode::Alpha2, true);
    button->ConfigPressEnable(true);
    Key(KeyCode::Alpha2, false);
    EXPECT_EQ(probe->heard, 0);
}

} // namespace
} // namespace game

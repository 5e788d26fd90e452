// Buttons by touch and by mouse: press, release, click, cancelling by moving out, buttons that let
// touches through, claims that keep the world from a taken touch, and the topmost button winning.
#include "UITestScene.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using uitest::EventCount;
using uitest::UIScene;

// On the 1136 x 640 design screen one UI pixel is one screen pixel and the UI origin is (568, 320).
constexpr Vector2 kCentre{568, 320};
// 80 pixels right of centre: a centred button 100 wide ends at 50, so this point misses it by 30.
constexpr Vector2 kOutside{568 + 80, 320};

TEST_F(UIScene, ATouchPressesReleasesAndClicksOnce)
{
    engine::UIButton* button = MakeButton("Fire", {0, 0}, {100, 50});
    EventCount events;
    events.Bind(*button);

    // A 100 x 50 button reaches 50 and 25 from its centre, so (49, 24) is one pixel inside both
    // edges.
    Touch(TouchPhase::Began, kCentre + Vector2{49, 24}); // just inside the corner
    EXPECT_EQ(events.press, 1);
    EXPECT_TRUE(button->isPressedInside());
    Touch(TouchPhase::Moved, kCentre);
    Touch(TouchPhase::Ended, kCentre);
    // One more frame after the lift, so that a second release or click arriving late, through the
    // mouse, would show in the counts below.
    Step();
    // Touches also drive the mouse by default; the button still hears each event once.
    EXPECT_EQ(events.press, 1);
    EXPECT_EQ(events.release, 1);
    EXPECT_EQ(events.click, 1);
    EXPECT_FALSE(button->isPressed());
    // The world below saw the touch claimed in every frame it lasted, and the mouse the touch drives
    // as well: the land map reads a touch as a mouse press.
    EXPECT_EQ(probe->touchClaimed, (std::vector<bool>{true, true, true}));
    // Without this guard the next comparison would pass on an empty list, since it builds its
    // expected value from the list's own size.
    ASSERT_FALSE(probe->mouseClaimed.empty());
    EXPECT_EQ(probe->mouseClaimed, std::vector<bool>(probe->mouseClaimed.size(), true));

    probe->touchClaimed.clear();
    probe->mouseClaimed.clear();
    // The records were emptied first, so front() below is the first frame of this touch and not of
    // the one before. Press staying at 1 shows that the button did not hear it.
    Touch(TouchPhase::Began, kOutside, 2);
    Touch(TouchPhase::Ended, kOutside, 2);
    EXPECT_EQ(events.press, 1);
    ASSERT_FALSE(probe->mouseClaimed.empty());
    EXPECT_FALSE(probe->mouseClaimed.front()) << "a touch beside the button reaches the world as the mouse too";
}

TEST_F(UIScene, AMouseClickPressesReleasesAndClicks)
{
    engine::UIButton* button = MakeButton("Ok", {0, 0}, {100, 50});
    EventCount events;
    events.Bind(*button);
    Click(kCentre);
    EXPECT_EQ(events.press, 1);
    EXPECT_EQ(events.release, 1);
    EXPECT_EQ(events.click, 1);
    // The loop below checks nothing when no frame was recorded, so an empty record has to fail
    // here.
    ASSERT_FALSE(probe->mouseClaimed.empty());
    for (bool claimed : probe->mouseClaimed) {
        EXPECT_TRUE(claimed);
    }

    probe->mouseClaimed.clear();
    Click(kOutside);
    EXPECT_EQ(events.press, 1) << "a click beside the button is not the button's";
    ASSERT_FALSE(probe->mouseClaimed.empty());
    EXPECT_FALSE(probe->mouseClaimed.front()) << "and the world below gets it";
}

TEST_F(UIScene, MovingOutCancelsTheClickButTheReleaseIsStillReported)
{
    engine::UIButton* button = MakeButton("Ok", {0, 0}, {100, 50});
    EventCount events;
    events.Bind(*button);

    Touch(TouchPhase::Began, kCentre);
    Touch(TouchPhase::Moved, kOutside);
    // Two separate states: the button stays held by the finger that took it, while the inside
    // state follows where that finger is now. The click depends on the second at the moment of
    // lifting.
    EXPECT_TRUE(button->isPressed());
    EXPECT_FALSE(button->isPressedInside());
    Touch(TouchPhase::Ended, kOutside);
    EXPECT_EQ(events.release, 1);
    EXPECT_EQ(events.click, 0);
    EXPECT_EQ(probe->touchClaimed, (std::vector<bool>{true, true, true})) << "a taken touch stays taken";

    // Coming back inside before lifting restores the click; a mouse drag behaves the same.
    Step();
    // The counters are not reset between the gestures of this test, so the expected numbers from
    // here on are running totals.
    Touch(TouchPhase::Began, kCentre, 2);
    Touch(TouchPhase::Moved, kOutside, 2);
    Touch(TouchPhase::Moved, kCentre, 2);
    Touch(TouchPhase::Ended, kCentre, 2);
    EXPECT_EQ(events.click, 1);

    Step();
    // Input goes in directly, with a frame after each stage, so that the press, the move out and
    // the lift are seen one after another.
    engine.input().MouseMove(kCentre);
    engine.input().MouseButtonEvent(0, true);
    Step();
    engine.input().MouseMove(kOutside);
    Step();
    engine.input().MouseButtonEvent(0, false);
    Step();
    // Three gestures, three releases: the cancelled touch, the touch that came back and the mouse
    // drag. The click total stays at 1, from the touch that came back.
    EXPECT_EQ(events.release, 3);
    EXPECT_EQ(events.click, 1);
}

TEST_F(UIScene, DisabledButtonsAndSwitchedOffTouchBoxesLetTheTouchThrough)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // convert to it.
        void (*switchOff)(engine::UIButton&);
    };
    const Case cases[] = {
        {"disabled", [](engine::UIButton& b) { b.SetIsEnabled(false); }},
        {"touch box off", [](engine::UIButton& b) { b.touchEnabled = false; }},
        {"object inactive", [](engine::UIButton& b) { b.sceneObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both buttons cover the centre and the upper one has the higher depth, so it would take
        // the touch if it were on. A click on the lower one therefore proves the touch passed
        // through.
        engine::UIButton* below = MakeButton("Below", {0, 0}, {200, 100}, 0);
        engine::UIButton* above = MakeButton("Above", {0, 0}, {100, 50}, 1);
        EventCount belowEvents, aboveEvents;
        belowEvents.Bind(*below);
        aboveEvents.Bind(*above);
        c.switchOff(*above);
        Touch(TouchPhase::Began, kCentre);
        Touch(TouchPhase::Ended, kCentre);
        Step();
        EXPECT_EQ(aboveEvents.press, 0);
        EXPECT_EQ(belowEvents.click, 1) << "the button below takes it";

        // With nothing below, the world gets the touch.
        probe->touchClaimed.clear();
        // The upper button is still switched off, so now neither can take the touch and both of
        // its frames must reach the probe unclaimed.
        below->sceneObject().SetActive(false);
        Touch(TouchPhase::Began, kCentre);
        Touch(TouchPhase::Ended, kCentre);
        Step();
        EXPECT_EQ(aboveEvents.press, 0);
        EXPECT_EQ(probe->touchClaimed, (std::vector<bool>{false, false}));
        // Each case builds its own pair on the same spot. The old pair is destroyed and a frame is
        // run before the next case, or leftover buttons could take its touches.
        engine::Destroy(&below->sceneObject());
        engine::Destroy(&above->sceneObject());
        Step();
        probe->touchClaimed.clear();
    }
}

TEST_F(UIScene, SwitchingAButtonOffMidPressDropsThePressWithoutACommand)
{
    engine::UIButton* button = MakeButton("Shield", {0, 0}, {100, 50});
    EventCount events;
    events.Bind(*button);
    Touch(TouchPhase::Began, kCentre);
    // Switching off comes between the two touch frames, so the press is already taken. Unlike
    // moving out, it ends the press with no release event, and the claim goes with it: true for
    // the first frame, false for the second.
    button->SetIsEnabled(false); // a menu greys the button out while it is held
    Touch(TouchPhase::Ended, kCentre);
    EXPECT_EQ(events.release, 0);
    EXPECT_EQ(events.click, 0);
    EXPECT_EQ(probe->touchClaimed, (std::vector<bool>{true, false}));
}

TEST_F(UIScene, AFingerThatVanishesReleasesItsButton)
{
    engine::UIButton* button = MakeButton("Up", {0, 0}, {100, 50});
    EventCount events;
    events.Bind(*button);
    Touch(TouchPhase::Began, kCentre);
    // No Ended event is sent. The button must still report the release, so that whatever it holds
    // down is let go, but no click, although the finger was last seen inside.
    engine.input().ReleaseAll(); // focus lost: a held direction must not stick
    Step(2);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(events.release, 1);
    EXPECT_EQ(events.click, 0);
}

TEST_F(UIScene, TheTopmostButtonTakesTheTouch)
{
    struct Case {
        const char* name;
        int firstDepth;
        int secondDepth;
        bool firstWins;
    };
    // The middle case has equal depths, so creation order under the same root decides; the other
    // two show depth overriding that order both ways.
    const Case cases[] = {
        {"higher depth wins though earlier", 2, 1, true},
        {"equal depth: later in hierarchy order wins", 0, 0, false},
        {"higher depth wins when later", 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UIButton* first = MakeButton("First", {0, 0}, {100, 50}, c.firstDepth);
        engine::UIButton* second = MakeButton("Second", {20, 0}, {100, 50}, c.secondDepth);
        EventCount firstEvents, secondEvents;
        firstEvents.Bind(*first);
        secondEvents.Bind(*second);
        // First spans -50 to 50 from the centre and Second, shifted by 20, spans -30 to 70. At 10
        // the touch is inside both, so only the stacking decides who gets the click.
        Touch(TouchPhase::Began, kCentre + Vector2{10, 0});
        Touch(TouchPhase::Ended, kCentre + Vector2{10, 0});
        Step();
        EXPECT_EQ(firstEvents.click, c.firstWins ? 1 : 0);
        EXPECT_EQ(secondEvents.click, c.firstWins ? 0 : 1);
        engine::Destroy(&first->sceneObject());
        engine::Destroy(&second->sceneObject());
        Step();
    }
}

TEST_F(UIScene, TwoFingersPressTwoButtonsIndependently)
{
    engine::UIButton* left = MakeButton("Left", {-200, 0}, {100, 100});
    engine::UIButton* fire = MakeButton("Fire", {200, 0}, {100, 100});
    EventCount leftEvents, fireEvents;
    leftEvents.Bind(*left);
    fireEvents.Bind(*fire);
    // Both touches are queued before a single Step, so the two fingers go down in the same frame.
    // The different ids, 1 and 2, keep their presses apart.
    engine.input().TouchEvent(1, TouchPhase::Began, kCentre + Vector2{-200, 0});
    engine.input().TouchEvent(2, TouchPhase::Began, kCentre + Vector2{200, 0});
    Step();
    EXPECT_TRUE(left->isPressed());
    EXPECT_TRUE(fire->isPressed());
    Touch(TouchPhase::Ended, kCentre + Vector2{200, 0}, 2);
    EXPECT_TRUE(left->isPressed()) << "lifting one finger leaves the other button held";
    EXPECT_EQ(fireEvents.click, 1);
    EXPECT_EQ(leftEvents.release, 0);
}

TEST_F(UIScene, TheTouchBoxCanDifferFromThePicture)
{
    engine::UIButton* button = MakeButton("Small", {0, 0}, {20, 20});
    // The offset moves the box's centre to 40, so with size 120 x 60 it spans -20 to 100 across
    // and -30 to 30 up. The picture reaches only 10 each way, so (95, 25) can hit through the box
    // alone.
    button->touchSize = {120, 60};
    button->touchOffset = {40, 0};
    EventCount events;
    events.Bind(*button);
    Click(kCentre + Vector2{95, 25}); // outside the picture, inside the box
    Click(kCentre + Vector2{-25, 0}); // inside the picture, outside the box
    EXPECT_EQ(events.click, 1);
    EXPECT_EQ(events.press, 1);
}

TEST_F(UIScene, LooksFollowPressAndEnableAtOnce)
{
    engine::UIButton* button = MakeButton("Buy", {0, 0}, {100, 50});
    engine::UISprite* image = button->target;
    // Fatal on failure, because the pointer is dereferenced in every check that follows.
    ASSERT_NE(image, nullptr) << "the button shows the sprite widget of its own object";
    button->pressedColor = engine::Color{0.4f, 0.4f, 0.4f, 1};

    Touch(TouchPhase::Began, kCentre);
    EXPECT_EQ(image->color, (engine::Color{0.4f, 0.4f, 0.4f, 1}));
    Touch(TouchPhase::Moved, kOutside);
    EXPECT_EQ(image->color, engine::Color::white()) << "outside, releasing would not click";
    Touch(TouchPhase::Ended, kOutside);

    button->SetIsEnabled(false);
    // No frame is run between SetIsEnabled and this check, so the colour has to change within the
    // call itself. The same holds for enabling again below.
    EXPECT_EQ(image->color, button->disabledColor);
    button->SetIsEnabled(true);
    EXPECT_EQ(image->color, engine::Color::white());
}

} // namespace

// This test stands outside the unnamed namespace, but that namespace's names, such as kCentre and
// UIScene, remain visible in the rest of the same source file.
TEST_F(UIScene, AQuickTapBetweenTwoFramesStillClicks)
{
    // On a phone a tap often starts and ends between two frames.
    engine::UIButton* button = MakeButton("Fire", {0, 0}, {100, 50});
    EventCount events;
    events.Bind(*button);

    // Both events are queued before one Step, unlike the tests that give each stage its own frame.
    // Input that kept only the finger's latest state would lose the press.
    engine.input().TouchEvent(1, TouchPhase::Began, kCentre);
    engine.input().TouchEvent(1, TouchPhase::Ended, kCentre);
    Step();
    // Only the press is required after the first frame. The release and the click are checked two
    // frames later, so they may come in a later frame than the press, but each exactly once.
    EXPECT_EQ(events.press, 1);
    Step();
    Step();
    EXPECT_EQ(events.release, 1);
    EXPECT_EQ(events.click, 1);
}

// The pieces every menu is made of: named messages to the scene controller, buttons that forward a
// click with a number and grey out as one, count labels, and anchors moved aside by a left cut-out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCAmount.h"
#include "game/core/CCButton.h"
#include "game/core/CCMenu.h"
#include "game/core/MenuFactory.h"
#include "game/core/UIShift.h"

namespace {

using engine::Vector2;

/// Writes down every message it hears, with its number when one came.
class Listener : public engine::Component {
public:
    // Kept in order of arrival; the tests compare the whole list, so a repeated or extra message
    // fails as well as a missing one.
    std::vector<std::string> heard;

    // The texts given to On are the names that menus and buttons send, so they must match the
    // strings used in the tests.
    Listener()
    {
        On("Resume", &Listener::Resume);
        On("Pick", &Listener::Pick);
    }
    void Resume() { heard.push_back("Resume"); }
    void Pick(int index) { heard.push_back("Pick " + std::to_string(index)); }
};

// Gives each test a fixed screen, a UI root to build under and a Listener on an object outside
// that root.
class MenuBlocks : public ::testing::Test {
protected:
    // Microseconds in one frame at about 60 frames a second: 60 x 16,667 = 1,000,020.
    static constexpr int64_t kFrameUs = 16'667;

    void SetUp() override
    {
        // On a 1136 x 640 screen the middle is (568, 320), the point at which the tests click.
        engine::UIScreen::Simulate({1136, 640});
        // isShift is static and would carry over from an earlier test, so it is cleared here and
        // again in TearDown.
        game::UIShift::isShift = false;
        rootObject = engine::CreateObject("UI Root");
        rootObject->AddComponent<engine::UIRoot>();
        listener = engine::CreateObject("GameScene Control")->AddComponent<Listener>();
    }
    void TearDown() override
    {
        engine::UIScreen::StopSimulating();
        game::UIShift::isShift = false;
    }

    // Wires up by hand what CCButton needs: the sprite always, the caption on request. Without a
    // caption, label stays null. No position is set, and the tests reach the button at the middle
    // of the screen.
    game::CCButton* MakeButton(bool withLabel)
    {
        engine::SceneObject* object = engine::CreateObject("Next", rootObject);
        auto* image = object->AddComponent<engine::UISprite>();
        image->size = {200, 60};
        object->AddComponent<engine::UIButton>();
        auto* button = object->AddComponent<game::CCButton>();
        button->image = image;
        if (withLabel) {
            button->label = engine::CreateObject("Caption", object)->AddComponent<engine::UILabel>();
        }
        return button;
    }

    // Press and release each get a frame of their own, so the UI sees the button go down before it
    // comes up.
    void Click(Vector2 screen)
    {
        engine.input().MouseMove(screen);
        engine.input().MouseButtonEvent(0, true);
        engine.Step(kFrameUs);
        engine.input().MouseButtonEvent(0, false);
        engine.Step(kFrameUs);
    }

    // As a member, the engine exists before SetUp creates the first object and outlives TearDown;
    // each test gets a new one.
    engine::Engine engine;
    engine::SceneObject* rootObject = nullptr;
    Listener* listener = nullptr;
};

TEST_F(MenuBlocks, AMenuShowsHidesAndSendsItsMessagesOnlyWhenItHasAController)
{
    auto* menu = engine::CreateObject("Menu", rootObject)->AddComponent<game::CCMenu>();
    menu->Hidden();
    EXPECT_FALSE(menu->sceneObject().activeSelf());
    menu->CallFunction("Resume"); // no controller yet: nothing, no error
    menu->Show();
    EXPECT_TRUE(menu->sceneObject().activeSelf());

    // The controller is held as a scene object, not as a Listener: the message finds its handler
    // by name alone.
    menu->mainControl = &listener->sceneObject();
    menu->CallFunction("Resume");
    // A name without a handler must pass quietly; the single entry checked below also shows that
    // it reached no other handler.
    menu->CallFunction("NobodyAnswersThis");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Resume"}));
}

TEST_F(MenuBlocks, AButtonClickSendsItsHandlerNameWithItsNumber)
{
    game::CCButton* button = MakeButton(true);
    engine.Step(kFrameUs);
    Click({568, 320});
    EXPECT_TRUE(listener->heard.empty()) << "an unconfigured button sends nothing";

    // The 7 is handed to Pick as its int argument, which gives "Pick 7" in the list.
    button->ConfigButton(&listener->sceneObject(), "Pick", 7);
    Click({568, 320});
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Pick 7"}));

    button->ChangeText("Next Area");
    EXPECT_EQ(button->label->text(), "Next Area");
}

TEST_F(MenuBlocks, AButtonWithoutCaptionIgnoresText)
{
    game::CCButton* button = MakeButton(false);
    // ChangeText has to cope with a null label, and must not create one either.
    button->ChangeText("Ignored");
    EXPECT_EQ(button->label, nullptr);
}

TEST_F(MenuBlocks, ClickEnableGreysOutAndBlocksTogetherAndRestoresBoth)
{
    game::CCButton* button = MakeButton(true);
    button->ConfigButton(&listener->sceneObject(), "Pick", 1);
    engine.Step(kFrameUs);

    // Both states are read before another frame runs, so ClickEnable has to change them within the
    // call.
    button->ClickEnable(false);
    EXPECT_FALSE(button->button->acceptsInput());
    EXPECT_FALSE(button->button->isEnabled()) << "the disabled look shows at once";
    Click({568, 320});
    EXPECT_TRUE(listener->heard.empty());

    button->ClickEnable(true);
    EXPECT_TRUE(button->button->acceptsInput());
    EXPECT_TRUE(button->button->isEnabled());
    Click({568, 320});
    // Exactly one entry: the click made while disabled was dropped, not kept for later, and the
    // handler and number set before disabling still hold.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Pick 1"}));
}

TEST_F(MenuBlocks, AnAmountShowsTheNumberThenX)
{
    auto* amount = engine::CreateObject("Stock", rootObject)->AddComponent<game::CCAmount>();
    amount->amount = engine::CreateObject("Count", &amount->sceneObject())->AddComponent<engine::UILabel>();
    // Zero is written out like other counts, not left blank. The expected text ends in a space.
    amount->ConfigAmount(0);
    EXPECT_EQ(amount->amount->text(), "0 x ");
    amount->ConfigAmount(12);
    EXPECT_EQ(amount->amount->text(), "12 x ");
}

// One screen to try: safeLeft is the inset in pixels at each side, preset is what Detect is given,
// and shifted is the expected answer.
struct ShiftCase {
    const char* screen;
    float safeLeft;
    bool preset;
    bool shifted;
};

class UIShiftCases : public MenuBlocks, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(UIShiftCases, AnchorsTakeTheirShiftOnlyWhenTheScreenNeedsIt)
{
    const ShiftCase& c = GetParam();
    // The safe area is x, y, width, height. With safeLeft 44 it starts at 44 and is 2436 - 88 =
    // 2348 wide; with 0 it covers the whole screen.
    engine::UIScreen::Simulate({2436, 1125}, {c.safeLeft, 0, 2436 - 2 * c.safeLeft, 1125});
    game::UIShift::Detect(c.preset);
    EXPECT_EQ(game::UIShift::isShift, c.shifted);

    engine::SceneObject* object = engine::CreateObject("Pad", rootObject);
    auto* anchor = object->AddComponent<engine::UIAnchor>();
    anchor->pixelOffset = {10, 20};
    // The shift replaces the anchor's offset and is not added to it: {10, 20} becomes {80, 20},
    // not {90, 40}.
    object->AddComponent<game::UIShift>()->shift = {80, 20};
    engine.Step(kFrameUs);
    EXPECT_EQ(anchor->pixelOffset, (c.shifted ? Vector2{80, 20} : Vector2{10, 20})) << c.screen;

    // Once needed, the shift stays for the run, even on a screen that would not ask for it.
    game::UIShift::Detect(false);
    engine::UIScreen::Simulate({1136, 640});
    game::UIShift::Detect(false);
    // In the "asked for" case the flag was set by preset alone, and two later calls with false
    // must not clear it. The full-width case must stay unshifted throughout.
    EXPECT_EQ(game::UIShift::isShift, c.shifted);
}

TEST_F(MenuBlocks, APhoneTurnedToBringItsCutOutLeftShiftsTheAnchorsMidScene)
{
    engine::UIScreen::Simulate({2436, 1125}, {0, 0, 2436 - 44, 1125}); // the cut-out on the right
    game::UIShift::Detect(false);
    engine::SceneObject* object = engine::CreateObject("Pad", rootObject);
    auto* anchor = object->AddComponent<engine::UIAnchor>();
    anchor->pixelOffset = {10, 20};
    object->AddComponent<game::UIShift>()->shift = {80, 20};
    // The safe area is 2392 wide but starts at 0, so the inset on the right leaves the offset as
    // it was.
    engine.Step(kFrameUs);
    EXPECT_EQ(anchor->pixelOffset, (Vector2{10, 20}));
    // Turned end over end: the same size, the cut-out now on the left.
    engine::UIScreen::Simulate({2436, 1125}, {44, 0, 2436 - 44, 1125});
    // Detect is not called after the turn, so this one frame has to notice the new safe area and
    // move the anchor by itself.
    engine.Step(kFrameUs);
    EXPECT_EQ(anchor->pixelOffset, (Vector2{80, 20}));
}

INSTANTIATE_TEST_SUITE_P(Screens, UIShiftCases,
                         ::testing::Values(ShiftCase{"left cut-out", 44, false, true},
                                           ShiftCase{"full width", 0, false, false},
                                           ShiftCase{"asked for", 0, true, true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "left
                             // cut-out" becomes "left_cut_out".
                             std::string name = info.param.screen;
                             for (char& c : name) {
                                 c = c == ' ' || c == '-' ? '_' : c;
                             }
                             return name;
                         });

} // namespace

TEST_F(MenuBlocks, AFactoryButtonInAMenuBuiltHiddenShowsItsPressedLookWhenPressed)
{
    const game::MenuFactory kit(engine::SpriteAtlas::Load("UI"));
    // The sprite names checked below come from this atlas, so there is no point in going on
    // without it.
    ASSERT_NE(kit.atlas(), nullptr);
    engine::SceneObject* menu = kit.Menu(rootObject, "Menu", {400, 300});
    game::CCButton* button = kit.Button(menu, "Button", {0, 0}, "button", {200, 60});
    // The menu is switched on after its button is complete, and the first frame runs after that.
    menu->SetActive(true);
    engine.Step(kFrameUs);
    ASSERT_NE(button->image->sprite(), nullptr);
    EXPECT_EQ(button->image->sprite()->name, "button");

    engine.input().MouseMove({568, 320});
    engine.input().MouseButtonEvent(0, true);
    // The mouse button is still down when this frame ends, so the sprite read next is the one for
    // a held press; the release further down must bring "button" back.
    engine.Step(kFrameUs);
    ASSERT_NE(button->image->sprite(), nullptr);
    EXPECT_EQ(button->image->sprite()->name, "button-pressed");
    engine.input().MouseButtonEvent(0, false);
    engine.Step(kFrameUs);
    EXPECT_EQ(button->image->sprite()->name, "button");
}

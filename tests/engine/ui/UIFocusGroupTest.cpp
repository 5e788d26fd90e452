// A menu's buttons by keyboard: the focus moves to the nearest button that way, skips what takes no input,
// Tab walks the order round; Return and Space click; the back keys reach the group's cancel button; the
// topmost group with something to reach takes the keys. And the screen's changes of size, as the engine
// tells them, and touch boxes sized for a thumb.
#include <string>

#include "engine/core/KeyCode.h"
#include "engine/ui/UIFocusGroup.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::KeyCode;
using engine::UIButton;

class UIFocusGroupTest : public uitest::UIScene {
protected:
    void Tap(KeyCode key)
    {
        engine.input().KeyEvent(key, true);
        Step();
        engine.input().KeyEvent(key, false);
        Step();
    }

    std::string FocusName(const engine::UIFocusGroup& group) const
    {
        return group.focused() ? group.focused()->sceneObject().name() : "none";
    }
};

TEST_F(UIFocusGroupTest, ArrowsGoToTheNearestButtonThatWayAndTabWalksTheOrderRound)
{
    // A 2 x 2 grid above a wide button:   A B
    //                                     C D
    //                                      E
    engine::SceneObject* menu = engine::CreateObject("Menu", rootObject);
    auto* group = menu->AddComponent<engine::UIFocusGroup>();
    UIButton* a = MakeButton("A", {-150, 100}, {200, 60}, 0, menu);
    MakeButton("B", {150, 100}, {200, 60}, 0, menu);
    UIButton* c = MakeButton("C", {-150, 0}, {200, 60}, 0, menu);
    MakeButton("D", {150, 0}, {200, 60}, 0, menu);
    UIButton* e = MakeButton("E", {0, -100}, {400, 60}, 0, menu);
    uitest::EventCount clicks;
    clicks.Bind(*e);
    Step();
    EXPECT_EQ(FocusName(*group), "A") << "without a touch screen the first button shows focused from the start";
    const struct {
        KeyCode key;
        const char* then;
    } walk[] = {{KeyCode::RightArrow, "B"}, {KeyCode::RightArrow, "B"}, {KeyCode::DownArrow, "D"},
                {KeyCode::LeftArrow, "C"},  {KeyCode::DownArrow, "E"},  {KeyCode::UpArrow, "C"},
                {KeyCode::Tab, "D"},        {KeyCode::Tab, "E"},        {KeyCode::Tab, "A"}};
    for (const auto& step : walk) {
        Tap(step.key);
        EXPECT_EQ(FocusName(*group), step.then) << "after key " << static_cast<int>(step.key);
    }
    // A button that takes no input is passed over (down from A is then E, not D far aside, nor C); the
    // focused one going away sends the focus to the first focus.
    c->SetIsEnabled(false);
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(FocusName(*group), "E");
    Tap(KeyCode::Tab);
    EXPECT_EQ(FocusName(*group), "A");
    group->firstFocus = e;
    a->sceneObject().SetActive(false);
    Step();
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks.press, 1);
    EXPECT_EQ(clicks.release, 1);
    EXPECT_EQ(clicks.click, 1) << "the focus fell back to E, which Return clicked";
    Tap(KeyCode::Space);
    EXPECT_EQ(clicks.click, 2);
}

TEST_F(UIFocusGroupTest, AnArrowKeepsToItsWayOverAButtonNearlyStraightAcross)
{
    // A wide button, two small ones under it, four in a row under those:      S
    //                                                                        c   t
    //                                                                     o  r   m  f
    // Left from r is o, beside it, not c, a few pixels to the left but above.
    engine::SceneObject* menu = engine::CreateObject("Menu", rootObject);
    auto* group = menu->AddComponent<engine::UIFocusGroup>();
    MakeButton("S", {0, -56}, {300, 76}, 0, menu);
    MakeButton("c", {-135, -138}, {250, 48}, 0, menu);
    MakeButton("t", {135, -138}, {250, 48}, 0, menu);
    MakeButton("o", {-390, -200}, {240, 56}, 0, menu);
    MakeButton("r", {-130, -200}, {240, 56}, 0, menu);
    MakeButton("m", {130, -200}, {240, 56}, 0, menu);
    MakeButton("f", {390, -200}, {240, 56}, 0, menu);
    Step();
    const struct {
        KeyCode key;
        const char* then;
    } walk[] = {{KeyCode::DownArrow, "c"}, {KeyCode::DownArrow, "r"}, {KeyCode::LeftArrow, "o"},
                {KeyCode::RightArrow, "r"}, {KeyCode::RightArrow, "m"}, {KeyCode::UpArrow, "t"},
                {KeyCode::LeftArrow, "c"}, {KeyCode::UpArrow, "S"}};
    for (const auto& step : walk) {
        Tap(step.key);
        EXPECT_EQ(FocusName(*group), step.then) << "after key " << static_cast<int>(step.key);
    }
}

TEST_F(UIFocusGroupTest, DownFromTheEndOfAWideRowIsTheButtonRightUnderIt)
{
    // Three switches in a row over a column of three:   l m r
    //                                                     U
    //                                                     V
    //                                                     W
    // U's box reaches under l and r, so down from either is U, not V further down but nearer the line.
    engine::SceneObject* menu = engine::CreateObject("Menu", rootObject);
    auto* group = menu->AddComponent<engine::UIFocusGroup>();
    MakeButton("l", {-204, 85}, {192, 64}, 0, menu);
    MakeButton("m", {0, 85}, {192, 64}, 0, menu);
    MakeButton("r", {204, 85}, {192, 64}, 0, menu);
    MakeButton("U", {0, 0}, {300, 64}, 0, menu);
    MakeButton("V", {0, -85}, {300, 64}, 0, menu);
    MakeButton("W", {0, -170}, {300, 64}, 0, menu);
    Step();
    const struct {
        KeyCode key;
        const char* then;
    } walk[] = {{KeyCode::DownArrow, "U"}, {KeyCode::UpArrow, "m"}, {KeyCode::RightArrow, "r"},
                {KeyCode::DownArrow, "U"}, {KeyCode::DownArrow, "V"}, {KeyCode::DownArrow, "W"},
                {KeyCode::DownArrow, "W"}};
    for (const auto& step : walk) {
        Tap(step.key);
        EXPECT_EQ(FocusName(*group), step.then) << "after key " << static_cast<int>(step.key);
    }
}

TEST_F(UIFocusGroupTest, AGroupThatTakesNoKeysYetSwallowsThemAndShowsNoFocus)
{
    engine::SceneObject* below = engine::CreateObject("Below", rootObject);
    below->AddComponent<engine::UIFocusGroup>();
    UIButton* under = MakeButton("Under", {0, -200}, {200, 60}, 0, below);
    engine::SceneObject* above = engine::CreateObject("Above", rootObject);
    auto* upper = above->AddComponent<engine::UIFocusGroup>();
    UIButton* ready = MakeButton("Ready", {0, 0}, {200, 60}, 0, above);
    upper->takesKeys = false;
    uitest::EventCount underClicks;
    underClicks.Bind(*under);
    uitest::EventCount readyClicks;
    readyClicks.Bind(*ready);
    Step();
    Tap(KeyCode::Return);
    Tap(KeyCode::Space);
    EXPECT_EQ(readyClicks.click, 0);
    EXPECT_EQ(underClicks.click, 0) << "the covered group gets nothing either";
    EXPECT_EQ(FocusName(*upper), "none");
    upper->takesKeys = true;
    Tap(KeyCode::Return);
    EXPECT_EQ(readyClicks.click, 1);
}

TEST_F(UIFocusGroupTest, BackKeysReachTheCancelButtonOfTheTopmostGroupOnly)
{
    engine::SceneObject* below = engine::CreateObject("Below", rootObject);
    auto* lower = below->AddComponent<engine::UIFocusGroup>();
    UIButton* lowerCancel = MakeButton("Lower Cancel", {0, -200}, {200, 60}, 0, below);
    lower->backButton = lowerCancel;
    uitest::EventCount lowerClicks;
    lowerClicks.Bind(*lowerCancel);

    engine::SceneObject* above = engine::CreateObject("Above", rootObject);
    auto* upper = above->AddComponent<engine::UIFocusGroup>();
    int backs = 0;
    upper->onBack = [&backs] { ++backs; };
    MakeButton("Upper", {0, 0}, {200, 60}, 0, above);
    Step();
    Tap(KeyCode::Escape);
    Tap(KeyCode::Backspace);
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(lowerClicks.click, 0) << "the group below is covered";

    // Gone, the upper group leaves the keys to the one below; a greyed cancel button takes none.
    above->SetActive(false);
    Step();
    Tap(KeyCode::Escape);
    EXPECT_EQ(lowerClicks.click, 1);
    lowerCancel->SetIsEnabled(false);
    Tap(KeyCode::Escape);
    EXPECT_EQ(lowerClicks.click, 1);

    // A group without a way back leaves the back keys alone; one with nothing at all takes no keys.
    lower->backButton = nullptr;
    lowerCancel->SetIsEnabled(true);
    Tap(KeyCode::Escape);
    EXPECT_EQ(lowerClicks.click, 1);
}

TEST_F(UIFocusGroupTest, OnATouchScreenTheFirstKeyOnlyShowsTheFocus)
{
    engine.input().SetTouchSupported(true);
    engine::SceneObject* menu = engine::CreateObject("Menu", rootObject);
    auto* group = menu->AddComponent<engine::UIFocusGroup>();
    MakeButton("A", {-150, 0}, {200, 60}, 0, menu);
    MakeButton("B", {150, 0}, {200, 60}, 0, menu);
    Step();
    EXPECT_FALSE(group->focusShown());
    Tap(KeyCode::RightArrow);
    EXPECT_TRUE(group->focusShown());
    EXPECT_EQ(FocusName(*group), "A");
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(FocusName(*group), "B");
    // Shown again, the menu starts from its first focus.
    menu->SetActive(false);
    menu->SetActive(true);
    Tap(KeyCode::Return);
    EXPECT_EQ(FocusName(*group), "A");
}

TEST_F(UIFocusGroupTest, OnATouchScreenASmallButtonTakesTouchesAThumbWideAndWithAMouseOnlyItsPicture)
{
    // 1136 x 640 simulated: one UI pixel per screen pixel. A 30 x 20 button.
    UIButton* small = MakeButton("Small", {0, 0}, {30, 20});
    UIButton* wide = MakeButton("Wide", {0, 200}, {300, 80});
    Step();
    const engine::Vector2 centre{568, 320};
    EXPECT_FALSE(small->HitTest(*root, centre + engine::Vector2{0, 18}));
    engine.input().SetTouchSupported(true);
    EXPECT_TRUE(small->HitTest(*root, centre + engine::Vector2{0, 21}));
    EXPECT_TRUE(small->HitTest(*root, centre + engine::Vector2{-21, 0}));
    EXPECT_FALSE(small->HitTest(*root, centre + engine::Vector2{0, 23}));
    EXPECT_EQ(wide->TouchBox(*root).height, 80) << "a button larger than a thumb keeps its box";
    root->minTouchSize = 0;
    EXPECT_FALSE(small->HitTest(*root, centre + engine::Vector2{0, 18}));
}

TEST_F(UIFocusGroupTest, OnATouchScreenNeighboursTouchBoxesMeetHalfWayAndNeverOverlap)
{
    engine.input().SetTouchSupported(true);
    // Pictures 30 x 20: Top with Under 10 below it and Beside 10 right of it; Cover lies over Top's edge,
    // drawn above it. UI pixel = screen pixel; a thumb's box is 44.
    UIButton* top = MakeButton("Top", {0, 15}, {30, 20});
    UIButton* under = MakeButton("Under", {0, -15}, {30, 20});
    UIButton* beside = MakeButton("Beside", {40, 15}, {30, 20});
    UIButton* cover = MakeButton("Cover", {0, 28}, {10, 10}, 5);
    Step();
    const engine::Vector2 centre{568, 320};
    struct Case {
        const char* name;
        engine::Vector2 at;
        UIButton* takes;
    } cases[] = {
        {"just above the gap's middle", {0, 1}, top},
        {"just below it", {0, -1}, under},
        {"a thumb left of the lower button", {-21, -15}, under},
        {"nearer the right one across", {21, 15}, beside},
        {"nearer the left one across", {19, 15}, top},
        {"the overlapping picture on top", {0, 31}, cover},
    };
    for (const Case& c : cases) {
        Touch(engine::TouchPhase::Began, centre + c.at);
        for (UIButton* button : {top, under, beside, cover}) {
            EXPECT_EQ(button->isPressed(), button == c.takes) << c.name << ": " << button->sceneObject().name();
        }
        Touch(engine::TouchPhase::Ended, centre + c.at);
    }
    EXPECT_NEAR(under->TouchBox(*root).width, 44, 0.01f) << "nothing beside it: a whole thumb wide";
    EXPECT_NEAR(top->TouchBox(*root).height, 37, 0.01f) << "a thumb's reach up, down to the gap's middle";
}

TEST_F(UIFocusGroupTest, AModalGroupTakesEveryTouchOverWhatLiesBelowIt)
{
    engine.input().SetTouchSupported(true);
    UIButton* pad = MakeButton("Pad", {-300, 0}, {100, 100});
    engine::SceneObject* menu = engine::CreateObject("Menu", rootObject);
    auto* group = menu->AddComponent<engine::UIFocusGroup>();
    UIButton* resume = MakeButton("Resume", {0, 0}, {200, 60}, 10, menu);
    const engine::Vector2 onPad{568 - 300, 320};
    for (const bool modal : {false, true}) {
        group->modal = modal;
        Step();
        Touch(engine::TouchPhase::Began, onPad);
        EXPECT_EQ(pad->isPressed(), !modal) << (modal ? "modal" : "not modal");
        EXPECT_EQ(root->Reachable(*pad), !modal);
        Touch(engine::TouchPhase::Ended, onPad);
    }
    // The menu's own buttons still take touches; hidden, the menu no longer covers the pad.
    Touch(engine::TouchPhase::Began, {568, 320});
    EXPECT_TRUE(resume->isPressed());
    Touch(engine::TouchPhase::Ended, {568, 320});
    menu->SetActive(false);
    Touch(engine::TouchPhase::Began, onPad, 2);
    EXPECT_TRUE(pad->isPressed());
}

// ---------------------------------------------------------------------------------------------------------
// The screen's size

class ResizeProbe : public engine::Component {
public:
    int resizes = 0;
    void OnScreenResize() override { ++resizes; }
};

TEST_F(UIFocusGroupTest, EveryChangeOfTheScreensSizeIsToldOnceToEveryActiveComponent)
{
    auto* awake = engine::CreateObject("Awake")->AddComponent<ResizeProbe>();
    engine::SceneObject* sleeping = engine::CreateObject("Asleep");
    auto* asleep = sleeping->AddComponent<ResizeProbe>();
    sleeping->SetActive(false);
    Step(2);
    EXPECT_EQ(awake->resizes, 0) << "the first size is no change";
    const uint64_t before = engine.screenChanges();
    const struct {
        engine::Vector2 size;
        int resizes;
    } steps[] = {{{1136, 640}, 0}, {{1024, 768}, 1}, {{1024, 768}, 1}, {{0, 0}, 1}, {{1024, 768}, 1}, {{844, 390}, 2}};
    for (const auto& step : steps) {
        if (step.size.x > 0) {
            engine::UIScreen::Simulate(step.size);
        } else {
            engine.ReportScreenSize(step.size); // a minimised window: nothing to fit to
        }
        Step();
        EXPECT_EQ(awake->resizes, step.resizes) << step.size.x << " x " << step.size.y;
    }
    EXPECT_EQ(engine.screenChanges(), before + 2);
    EXPECT_EQ(engine.screenSize(), (engine::Vector2{844, 390}));
    EXPECT_EQ(asleep->resizes, 0);
}

} // namespace

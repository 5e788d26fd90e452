// Both scenes at every screen shape a player meets, from a 4:3 tablet to a 21:9 monitor, opened at that
// shape and changed to it mid-scene (a window maximised, resized or made full screen, a phone turned):
// nothing leaves the screen, nothing of the heads-up display covers the board, and every button takes a
// click where it is drawn, in the very frame after the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/battle_scene/menu/ControlsCard.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/CaptureBattle.h"
#include "game/battle_scene/ControlButton.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battle_scene/PlayerInputControl.h"
#include "game/battle_scene/StockTip.h"
#include "game/battle_scene/TankControlButton.h"
#include "game/core/CCMenu.h"
#include "game/editor/ConstructionControl.h"
#include "game/main_scene/MainSceneControl.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

// A screen size in pixels with the label that failure messages print. The tests open a scene on a
// headless backend at such a size, let it run some frames, and sometimes change the size while the
// scene lives. They then work out from the widgets themselves where things are drawn, compare
// those rectangles with the screen and the board, and feed mouse or touch input at the drawn
// places. The fixture owns the backend, which must be let go before the engine is restarted or a
// new scene is opened.
struct Shape {
    const char* name;
    int width;
    int height;
};

// The tests pick entries by index, so the order matters: 0 is the 4:3 tablet, 2 is 16:9 and 3 is
// the phone. The first two are narrower than 16:9 and the last two wider, which puts shapes on
// both sides of the point where the UI changes its fit.
constexpr Shape kShapes[] = {{"4:3", 1024, 768},    {"16:10", 1280, 800}, {"16:9", 1280, 720},
                             {"19.5:9", 844, 390}, {"21:9", 1260, 540}};

// Two rectangles overlap when they do so on both axes by more than the slack. If a spans x from 0
// to 10, a b starting at 9.6 does not count (9.6 + 0.5 is past 10), while one starting at 9 does.
// Widths and heights must not be negative.
bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    // A shared edge is no overlap; half a pixel of rounding neither.
    constexpr float kSlack = 0.5f;
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

// The screen runs from (0, 0) at the bottom left to (width, height). Up to half a pixel outside
// still passes, so on a 1280 wide screen a right edge at 1280.4 is accepted and one at 1281 is
// not.
bool OnScreen(const engine::Rect& r, const Shape& shape)
{
    constexpr float kSlack = 0.5f;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= shape.width + kSlack &&
           r.y + r.height <= shape.height + kSlack;
}

/// Where a widget is drawn, in screen pixels (origin bottom-left).
engine::Rect DrawnRect(const engine::UIWidget& widget, const engine::UIRoot& root)
{
    // The local rectangle is scaled first and then moved to the placed position. With position
    // (400, 200), scale 0.5 and a local rectangle of (-50, -20) 100 x 40, the result is (375, 190)
    // 50 x 20. Rotation plays no part in this.
    const auto placed = widget.PlaceOnScreen(root);
    const engine::Rect local = widget.localRect();
    return {placed.position.x + local.x * placed.scale.x, placed.position.y + local.y * placed.scale.y,
            local.width * placed.scale.x, local.height * placed.scale.y};
}

// Text for failure messages only. The casts cut towards zero, so an edge at -0.7 prints as 0
// although OnScreen rejects it.
std::string Describe(const engine::Rect& r)
{
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

// The fixture the tests share. Its helpers are public because the Check functions are free
// functions that call LiveButtons through it, and they receive the pressing as a callback so that
// each caller can bind its own root and shape.
class ScreenShapeTest : public testing::ProgressTest {
public:
    void TearDown() override
    {
        // The time scale is static state that outlives the scene, so it is set back to 1 for the
        // test that follows.
        engine::Time::SetTimeScale(1);
        // The backend was built over the engine of the base fixture, so it goes before the base
        // class tears down.
        backend.reset();
        ProgressTest::TearDown();
    }

    // Starts a scene on a fresh backend of the given size. The player count, the lives and the
    // seen flag are set before LoadScene, so they are in place whenever the loading scene reads
    // them. The two frames at the end let the scene come up before a caller looks for its objects.
    void Open(const Shape& shape, std::string_view scene, bool touch = false, bool twoPlayers = false)
    {
        // The assignment builds the new backend before it would destroy an old one. Tests that
        // open several scenes therefore call backend.reset() and Restart() in between, so that two
        // backends never stand over the engine at once.
        backend = std::make_unique<engine::HeadlessBackend>(
            *gameEngine, engine::BackendOptions{.width = shape.width, .height = shape.height, .audio = false,
                                                .touchSupported = touch});
        // A fatal assertion leaves only this function, not the test that called it.
        ASSERT_TRUE(backend->ok());
        SceneBuilders::RegisterAll();
        ControlsCard::SetSeen(true); // a player who knows the controls
        GameControl::share().SetIsTwoPlayModeForRun(twoPlayers);
        GameStatus::share().playerLife = 3;
        engine::SceneManager::LoadScene(std::string(scene));
        backend->Run(2);
    }

    /// The window takes a new size, and one frame is drawn at it.
    void Reshape(const Shape& shape)
    {
        backend->SetWindowSize(shape.width, shape.height);
        // The size is read back from the backend, so later failures cannot come from a resize that
        // was not taken.
        ASSERT_EQ(backend->width(), shape.width) << shape.name;
        ASSERT_EQ(backend->height(), shape.height) << shape.name;
        backend->Run(1);
    }

    /// Every button that takes touches and clicks under `under`, with the picture it shows.
    static std::vector<engine::UIButton*> LiveButtons(const engine::SceneObject& under)
    {
        // Buttons without a target are dropped too, which is why callers can dereference
        // button->target without a check.
        std::vector<engine::UIButton*> buttons;
        under.GetComponentsInChildren(buttons);
        // Buttons only the keyboard reaches (the land map's cities) take no clicks.
        std::erase_if(buttons, [](engine::UIButton* b) { return !b->acceptsInput() || !b->target || !b->takesPointers; });
        return buttons;
    }

    /// A press at the centre of the button's picture, in the next frame, presses that button. The press is
    /// then dropped (the box off for a frame, as a menu greying it out does), so no command runs and the
    /// scene stays as it is for the next button.
    void ExpectPressWhereDrawn(engine::UIButton& button, const engine::UIRoot& root, const Shape& shape)
    {
        // The place is taken from the picture, not from the button's own hit area, so the check
        // fails when the two drift apart. A picture at (100, 50) of 80 x 40 is pressed at (140,
        // 70).
        const engine::Rect drawn = DrawnRect(*button.target, root);
        const engine::Vector2 centre{drawn.x + drawn.width * 0.5f, drawn.y + drawn.height * 0.5f};
        // Move and press are both queued before the frame runs, so the button has to judge the
        // press by its current place, with no earlier hover frame to help it.
        gameEngine->input().MouseMove(centre);
        gameEngine->input().MouseButtonEvent(0, true);
        backend->Run(1);
        EXPECT_TRUE(button.isPressed()) << button.sceneObject().name() << " drawn at " << Describe(drawn) << " on "
                                        << shape.name << " misses its click";
        // The box goes off while the mouse is still down, and a frame runs so that the button sees
        // it. Releasing the mouse first would complete a click and run the button's command.
        button.touchEnabled = false;
        backend->Run(1);
        // The button is live again before the mouse is released, and the release gets its own
        // frame, so the next button starts with the mouse up and this one is usable in later
        // passes.
        button.touchEnabled = true;
        gameEngine->input().MouseButtonEvent(0, false);
        backend->Run(1);
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
};

// ---------------------------------------------------------------------------------------------------------
// The battle

/// The heads-up display and the pads beside the board, on screen, each button pressed where drawn.
void CheckBattle(ScreenShapeTest& test, GameSceneControl& scene, const Shape& shape,
                 const std::function<void(engine::UIButton&)>& press)
{
    SCOPED_TRACE(shape.name);
    // Cross-multiplied integers compare width / height with 16 / 9 without rounding. 1280 x 800
    // gives 11520 < 12800, so the UI fits its width; 1280 x 720 gives 11520 on both sides, so
    // exactly 16:9 counts as wide and does not.
    EXPECT_EQ(scene.root->fitWidth, shape.width * 9 < shape.height * 16) << "the UI's fit";
    // The board is measured once, before the button presses at the end run further frames, so it
    // belongs to the same layout as the widgets compared with it.
    const engine::Rect board = scene.uiControl->capture->BoardRectOnScreen();
    EXPECT_TRUE(OnScreen(board, shape)) << "the board at " << Describe(board);
    // 16:9 and wider show exactly the board's height; narrower screens more than it.
    EXPECT_GE(static_cast<float>(shape.height) + 1, board.height);
    // The same threshold as the fit above, with equality on the wide side. On 1280 x 720 the board
    // must be at least 718.5 pixels high, and the check before this one caps it at 721.
    if (shape.width * 9 >= shape.height * 16) {
        EXPECT_NEAR(board.height, shape.height, 1.5f);
    }
    // The backdrop covers the whole screen.
    const engine::Camera& cam = *scene.mainCam;
    // The orthographic size is half the visible height in world units, so the view is twice that
    // high and aspect times that wide. With a size of 5 at 16:9 the backdrop must be at least 10
    // high and about 17.78 wide. The 0.01 absorbs float rounding.
    EXPECT_GE(scene.background->size.y + 0.01f, cam.orthographicSize * 2);
    EXPECT_GE(scene.background->size.x + 0.01f, cam.orthographicSize * 2 * cam.aspect());

    std::vector<engine::UIWidget*> widgets;
    scene.uiControl->sceneObject().GetComponentsInChildren(widgets);
    // Either pad may be null, as the helper's is allowed to be, so each is tested before its
    // widgets are collected.
    for (PlayerInputControl* pad : {scene.mainPlayer, scene.helperPlayer}) {
        if (pad) {
            pad->sceneObject().GetComponentsInChildren(widgets);
        }
    }
    for (engine::UIWidget* widget : widgets) {
        // Fully transparent widgets and those without width show nothing, so they may lie over the
        // board or beyond the edge.
        if (widget->color.a <= 0 || widget->size.x <= 0) {
            continue;
        }
        const engine::Rect drawn = DrawnRect(*widget, *scene.root);
        EXPECT_TRUE(OnScreen(drawn, shape)) << widget->sceneObject().name() << " leaves the screen: " << Describe(drawn);
        EXPECT_FALSE(Overlap(drawn, board)) << widget->sceneObject().name() << " at " << Describe(drawn)
                                            << " covers the board at " << Describe(board);
    }
    // The buttons come from the whole UI root, not only from the widgets gathered above. They are
    // pressed last because each press runs three frames, and the layout checks are about the frame
    // the caller stopped at.
    for (engine::UIButton* button : test.LiveButtons(scene.root->sceneObject())) {
        press(*button);
    }
    (void)test;
}

TEST_F(ScreenShapeTest, TheBattleFitsEveryShapeFromTheStartAndAfterAChange)
{
    for (const bool twoPlayers : {false, true}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(twoPlayers ? "two players" : "one player");
            Open(shape, SceneBuilders::kGameScene, false, twoPlayers);
            // The shared pointer is fetched again after every Open, since each pass of the loop
            // builds a new battle.
            GameSceneControl* scene = GameSceneControl::share();
            ASSERT_NE(scene, nullptr);
            // The start-up time is turned into frames at 60 to the second, with ten more to spare,
            // so the checks see the battle in play and not its opening.
            backend->Run(static_cast<int>(GameSceneControl::kStartupSeconds * 60) + 10);
            auto press = [&](engine::UIButton& b) { ExpectPressWhereDrawn(b, *scene->root, shape); };
            CheckBattle(*this, *scene, shape, press);
            // 1024 x 768 is the one shape for which width * 3 equals height * 4 (3072 both), so it
            // changes to the phone. The other shapes change to 4:3, which makes each change a real
            // one.
            if (twoPlayers) {
                // Two pads at a turn of the screen: the second one re-fits beside the board.
                const Shape& other = shape.width * 3 == shape.height * 4 ? kShapes[3] : kShapes[0];
                Reshape(other);
                // With two pads one more frame runs after the one inside Reshape. The
                // single-player changes further down are checked right after Reshape.
                backend->Run(1);
                // A press function of its own, because the name in a failure message must be that
                // of the new shape and not the one the battle was opened at.
                auto pressThere = [&](engine::UIButton& b) { ExpectPressWhereDrawn(b, *scene->root, other); };
                CheckBattle(*this, *scene, other, pressThere);
            }
            // The same order as in TearDown: first the backend, then the engine it was built over.
            backend.reset();
            Restart();
        }
    }

    // One battle through every shape, back and forth, and the pause menu open through a change.
    Open({"16:9", 1280, 720}, SceneBuilders::kGameScene);
    GameSceneControl* scene = GameSceneControl::share();
    ASSERT_NE(scene, nullptr);
    backend->Run(static_cast<int>(GameSceneControl::kStartupSeconds * 60) + 10);
    // Starting from 16:9, the fit goes to width at 4:3, back to height for 16:9 and 19.5:9, to
    // width at 16:10, to height at 21:9 and to width again at 4:3. The switch is thus made several
    // times in both directions within one battle.
    for (const Shape& shape : {kShapes[0], kShapes[2], kShapes[3], kShapes[1], kShapes[4], kShapes[0]}) {
        Reshape(shape);
        // The first frame at the new shape takes the click where the button is drawn now.
        auto press = [&](engine::UIButton& b) { ExpectPressWhereDrawn(b, *scene->root, shape); };
        CheckBattle(*this, *scene, shape, press);
    }
    scene->LoadOptionMenu();
    backend->Run(2);
    // Without this, the loop below could look at a menu that never opened and prove nothing.
    ASSERT_TRUE(scene->optionMenu->sceneObject().activeInHierarchy());
    // The battle was left at 4:3, so the first change here also switches the fit while the menu is
    // open.
    for (const Shape& shape : {kShapes[4], kShapes[3]}) {
        Reshape(shape);
        for (engine::UIButton* button : LiveButtons(scene->optionMenu->sceneObject())) {
            const engine::Rect drawn = DrawnRect(*button->target, *scene->root);
            EXPECT_TRUE(OnScreen(drawn, shape)) << button->sceneObject().name() << " leaves " << shape.name;
            ExpectPressWhereDrawn(*button, *scene->root, shape);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// The main scene

void CheckMainMenu(ScreenShapeTest& test, MainSceneControl& control, const Shape& shape,
                   const std::function<void(engine::UIButton&)>& press)
{
    // The trace names the open menu as well as the shape, since the same checks run for several
    // menus in one test.
    SCOPED_TRACE(std::string(shape.name) + " " + control.currentMenu->sceneObject().name());
    EXPECT_EQ(control.root->fitWidth, shape.width * 9 < shape.height * 16) << "the UI's fit";
    const engine::Camera& cam = *control.mainCam;
    EXPECT_GE(control.background->size.y + 0.01f, cam.orthographicSize * 2) << "the backdrop's height";
    EXPECT_GE(control.background->size.x + 0.01f, cam.orthographicSize * 2 * cam.aspect()) << "the backdrop's width";
    // Only the current menu's buttons are checked, so buttons elsewhere in the scene do not enter
    // into it.
    for (engine::UIButton* button : test.LiveButtons(control.currentMenu->sceneObject())) {
        const engine::Rect drawn = DrawnRect(*button->target, *control.root);
        EXPECT_TRUE(OnScreen(drawn, shape)) << button->sceneObject().name() << " leaves the screen: " << Describe(drawn);
        press(*button);
    }
}

TEST_F(ScreenShapeTest, TheMainMenusFitEveryShapeFromTheStartAndAfterAChange)
{
    // With the selection marked as made, the scene does not begin with the control-type choice.
    // The touch-target test further down sets this to false to get that choice as its first menu.
    GameControl::share().SetHasInitialControlSelection(true);
    // These are method names sent as messages, so the compiler does not notice when one is
    // renamed. They are sent one after another in the same scene, each menu replacing the one
    // before.
    const char* menus[] = {"BackFromOptionMenu", "ShowMapLandSelectMenu", "ShowUseCoinMenu", "ShowOptionMenu"};
    for (const Shape& shape : kShapes) {
        Open(shape, SceneBuilders::kMainScene);
        auto* control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
        for (const char* menu : menus) {
            control->sceneObject().SendMessage(menu);
            // The frames run before currentMenu is read, so that the menu asked for is up and laid
            // out.
            backend->Run(2);
            auto press = [&](engine::UIButton& b) { ExpectPressWhereDrawn(b, *control->root, shape); };
            CheckMainMenu(*this, *control, shape, press);
        }
        backend.reset();
        Restart();
    }

    // The first menu, the land map and a menu over it, each through shape changes.
    Open({"16:9", 1280, 720}, SceneBuilders::kMainScene);
    auto* control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
    for (const char* menu : {"BackFromOptionMenu", "ShowMapLandSelectMenu", "ShowUseCoinMenu"}) {
        control->sceneObject().SendMessage(menu);
        backend->Run(2);
        // The list ends at 16:9, the shape the scene was opened at, so each menu is opened at 16:9
        // and then taken through the same changes.
        for (const Shape& shape : {kShapes[0], kShapes[4], kShapes[3], kShapes[2]}) {
            Reshape(shape);
            auto press = [&](engine::UIButton& b) { ExpectPressWhereDrawn(b, *control->root, shape); };
            CheckMainMenu(*this, *control, shape, press);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Thumb-sized targets

/// Where a button takes touches, in screen pixels (origin bottom-left).
engine::Rect TouchRectOnScreen(const engine::UIButton& button, const engine::UIRoot& root)
{
    // The touch box is in the button's own coordinates. Two opposite corners are taken through the
    // button's transform into the world and from there to the screen, which gives the right
    // rectangle as long as the button is not turned.
    const engine::Rect box = button.TouchBox(root);
    const auto onScreen = [&](engine::Vector2 point) {
        return root.WorldToScreenPoint(engine::Vector3(button.transform().TransformPoint(point))).xy();
    };
    const engine::Vector2 a = onScreen({box.x, box.y});
    const engine::Vector2 b = onScreen({box.x + box.width, box.y + box.height});
    // Taking the smaller corner and absolute differences keeps width and height positive even if
    // the corners change sides, as Overlap needs. Corners (120, 40) and (80, 90) give (80, 40) 40
    // x 50.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

/// On a touch screen every button is thumb-sized and no two take the same touch: a thumb between two
/// neighbours presses the one it is nearer, never whichever happens to lie deeper. With a mouse, a
/// touch box is its picture and no more.
void CheckTargets(const std::vector<engine::UIButton*>& buttons, const engine::UIRoot& root, bool touch,
                  const std::string& where)
{
    // Both loops below pass silently on an empty list, so a menu that failed to open is caught
    // here.
    EXPECT_FALSE(buttons.empty()) << where;
    // The touch flag sits in the loop condition, so with a mouse no pairs are compared. Starting j
    // at i + 1 takes each pair once: four buttons make six comparisons.
    for (size_t i = 0; touch && i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Rect a = TouchRectOnScreen(*buttons[i], root);
            const engine::Rect b = TouchRectOnScreen(*buttons[j], root);
            EXPECT_FALSE(Overlap(a, b)) << where << " " << buttons[i]->sceneObject().name() << " " << Describe(a)
                                        << " and " << buttons[j]->sceneObject().name() << " " << Describe(b)
                                        << " take the same touch";
        }
    }
    // Half of a 44 pixel target less half a pixel for rounding, which is 21.5.
    constexpr float kReach = 44 * 0.5f - 0.5f;
    for (engine::UIButton* button : buttons) {
        const engine::Rect drawn = DrawnRect(*button->target, root);
        const engine::Vector2 centre{drawn.x + drawn.width * 0.5f, drawn.y + drawn.height * 0.5f};
        const std::string name = where + " " + button->sceneObject().name() + " drawn " + Describe(drawn);
        if (touch) {
            // The four probes lie left, right, above and below the middle, in screen pixels. For a
            // picture centred at (100, 60) they are (121.5, 60), (78.5, 60), (100, 81.5) and (100,
            // 38.5), so even a small picture must answer across 43 pixels each way.
            for (const engine::Vector2 probe : {engine::Vector2{kReach, 0}, engine::Vector2{-kReach, 0},
                                                engine::Vector2{0, kReach}, engine::Vector2{0, -kReach}}) {
                EXPECT_TRUE(button->HitTest(root, centre + probe)) << name << " misses a thumb "
                                                                   << probe.x << ", " << probe.y << " off its middle";
            }
        } else {
            // One pixel past the edge must already miss. For a picture at (100, 50) of 80 x 40 the
            // probes are (140, 91) above it and (181, 70) beside it.
            EXPECT_FALSE(button->HitTest(root, {centre.x, drawn.y + drawn.height + 1})) << name << " above its picture";
            EXPECT_FALSE(button->HitTest(root, {drawn.x + drawn.width + 1, centre.y})) << name << " beside its picture";
        }
    }
}

TEST_F(ScreenShapeTest, OnATouchScreenEveryMenuButtonIsThumbSizedAndWithAMouseItsPicture)
{
    // The desktop entry has the phone's exact size, so the touch flag alone makes the difference
    // between the two.
    const struct {
        Shape shape;
        bool touch;
    } screens[] = {{{"phone 19.5:9", 844, 390}, true}, {{"tablet 4:3", 1024, 768}, true}, {{"desktop", 844, 390}, false}};
    const char* mainMenus[] = {"BackFromOptionMenu", "ShowQuitMenu",    "ShowOptionMenu",   "ShowLanguageMenu",
                               "ShowMapLandSelectMenu", "ShowGameStageMenu", "ShowUseCoinMenu", "ShowFreeCoinMenu"};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.shape.name);
        // Set again for each screen and before the scene opens, so that the first menu found is
        // the control-type choice.
        GameControl::share().SetHasInitialControlSelection(false);
        Open(screen.shape, SceneBuilders::kMainScene, screen.touch);
        auto* control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
        CheckTargets(LiveButtons(control->currentMenu->sceneObject()), *control->root, screen.touch,
                     "the control-type choice");
        for (const char* menu : mainMenus) {
            control->sceneObject().SendMessage(menu);
            // The menu name is wrapped in a std::string because == on two char pointers would
            // compare addresses. The free coin menu gets 40 frames before it is measured, the
            // others two.
            backend->Run(std::string(menu) == "ShowFreeCoinMenu" ? 40 : 2);
            CheckTargets(LiveButtons(control->currentMenu->sceneObject()), *control->root, screen.touch, menu);
        }
        backend.reset();
        Restart();

        Open(screen.shape, SceneBuilders::kGameScene, screen.touch);
        GameSceneControl* scene = GameSceneControl::share();
        ASSERT_NE(scene, nullptr);
        backend->Run(static_cast<int>(GameSceneControl::kStartupSeconds * 60) + 10);
        CheckTargets(LiveButtons(scene->root->sceneObject()), *scene->root, screen.touch, "the battle");
        backend.reset();
        Restart();
        Open(screen.shape, SceneBuilders::kGameScene, screen.touch, true);
        backend->Run(static_cast<int>(GameSceneControl::kStartupSeconds * 60) + 10);
        // The shared control is asked for afresh here, because the local pointer still refers to
        // the battle that was closed just above.
        CheckTargets(LiveButtons(GameSceneControl::share()->root->sceneObject()), *GameSceneControl::share()->root,
                     screen.touch, "the battle of two players");
        backend.reset();
        Restart();
        Open(screen.shape, SceneBuilders::kGameScene, screen.touch);
        scene = GameSceneControl::share();
        ASSERT_NE(scene, nullptr);
        backend->Run(static_cast<int>(GameSceneControl::kStartupSeconds * 60) + 10);
        scene->LoadOptionMenu();
        backend->Run(2);
        // Only the menu's own buttons are passed. The battle's buttons lie beneath it, and taking
        // them in would make the pair check report overlaps that the menu is meant to have.
        CheckTargets(LiveButtons(scene->optionMenu->sceneObject()), *scene->root, screen.touch, "pause");
        scene->LoadQuitGameMenu();
        backend->Run(2);
        CheckTargets(LiveButtons(scene->quitMenu->sceneObject()), *scene->root, screen.touch, "quit");
        // The menus are closed in the reverse order of their opening, and frames run, so the
        // result menus below come up over the plain battle.
        scene->BackFromQuitGameMenu();
        scene->BackFromOptionMenu();
        backend->Run(2);
        for (CCMenu* result : {scene->gameCompleteMenu, scene->gameOverMenu}) {
            result == scene->gameCompleteMenu ? scene->LoadGameCompletedMenu() : scene->LoadGameOverMenu();
            backend->Run(300); // the result's buttons come after its count (four seconds at most)
            CheckTargets(LiveButtons(result->sceneObject()), *scene->root, screen.touch,
                         result->sceneObject().name());
            // The first result is closed before the second is loaded, so the two are not open
            // together.
            result->Hidden();
        }
        backend.reset();
        Restart();

        // The map builder's panels, its save slots and its import panel.
        Open(screen.shape, SceneBuilders::kConstructionScene, screen.touch);
        auto* builder = engine::FindObject("Construction Control")->GetComponent<ConstructionControl>();
        ASSERT_NE(builder, nullptr);
        CheckTargets(LiveButtons(builder->root->sceneObject()), *builder->root, screen.touch, "construction");
        // Each opener is paired with the address of the menu field, not its value, so the double
        // dereference reads whatever the field holds after the opener has run.
        for (auto [open, menu] : {std::pair{&ConstructionControl::OnSave, &builder->slotMenu},
                                  std::pair{&ConstructionControl::OnImport, &builder->importMenu}}) {
            (builder->*open)();
            backend->Run(2);
            CheckTargets(LiveButtons(**menu), *builder->root, screen.touch, (*menu)->name());
            (*menu)->SetActive(false);
            backend->Run(1);
        }
        backend.reset();
        Restart();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Texts a phone player can read

/// Each text shown under `under` whose letters are smaller on screen than `smallest` pixels (its font
/// size as drawn: shrunk to its width limit, scaled with the UI), described.
std::vector<std::string> SmallTexts(const engine::SceneObject& under, const engine::UIRoot& root, float smallest)
{
    std::vector<engine::UILabel*> labels;
    under.GetComponentsInChildren(labels);
    std::vector<std::string> small;
    for (engine::UILabel* label : labels) {
        // Labels the player cannot see are left out: those switched off, empty or fully
        // transparent.
        if (!label->isActiveAndEnabled() || label->text().empty() || label->color.a <= 0) {
            continue;
        }
        // The label is refreshed first, so that the fitted size read next belongs to its present
        // text and this root.
        label->Refresh(root);
        // The fitted size is in UI units, and the vertical scale turns it into pixels. A fitted
        // size of 20 at scale 0.5 shows as 10 pixels and is reported against a limit of 11;
        // exactly 11 passes.
        const float shown = label->fittedFontSize() * label->PlaceOnScreen(root).scale.y;
        if (shown < smallest) {
            small.push_back("\"" + label->text() + "\" (" + label->sceneObject().name() + ") at " +
                            std::to_string(shown) + " px");
        }
    }
    return small;
}

// An empty list gives an empty string. Comparing the result with "" therefore passes when no text
// is too small, and otherwise prints all the offending texts in a single failure.
std::string Join(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts) {
        joined += "\n  " + text;
    }
    return joined;
}

/// On a phone held sideways (844 x 390 CSS pixels, the smallest of the usual ones), every text of every
/// menu and of the battle is at least 11 px high, in each language.
TEST_F(ScreenShapeTest, OnAPhoneEveryTextIsLargeEnoughToRead)
{
    constexpr float kSmallest = 11;
    const Shape phone{"phone 19.5:9", 844, 390};
    const char* mainMenus[] = {"BackFromOptionMenu", "ShowQuitMenu",    "ShowOptionMenu",   "ShowLanguageMenu",
                               "ShowMapLandSelectMenu", "ShowGameStageMenu", "ShowUseCoinMenu", "ShowFreeCoinMenu"};
    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_CHINESE_T, LANGUAGE_CHINESE_S}) {
        SCOPED_TRACE(language);
        GameControl::share().SetHasInitialControlSelection(false);
        Open(phone, SceneBuilders::kMainScene, true);
        // Here the language changes while the scene is already open, and a frame runs for the
        // labels to follow. The battle and the map builder below get it before they open.
        GameControl::share().SaveGameLanguage(language);
        backend->Run(1);
        auto* control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
        EXPECT_EQ(Join(SmallTexts(control->currentMenu->sceneObject(), *control->root, kSmallest)), "")
            << "the control-type choice";
        for (const char* menu : mainMenus) {
            control->sceneObject().SendMessage(menu);
            backend->Run(std::string(menu) == "ShowFreeCoinMenu" ? 40 : 2);
            EXPECT_EQ(Join(SmallTexts(control->currentMenu->sceneObject(), *control->root, kSmallest)), "") << menu;
        }
        backend.reset();
        Restart();

        GameControl::share().SaveGameLanguage(language);
        GameStatus& stock = GameStatus::share();
        // One of each stock item is given before the battle opens, ready for the tips read further
        // down.
        stock.levelup = stock.shield = stock.repair = stock.radiation = stock.timeStop = stock.helper = 1;
        Open(phone, SceneBuilders::kGameScene, true);
        GameSceneControl* scene = GameSceneControl::share();
        ASSERT_NE(scene, nullptr);
        // One second at 60 frames, which is still within the start-up, so the count-down texts are
        // measured here. The next run adds the whole start-up time and ten frames, which surely
        // takes the battle past it.
        backend->Run(60);
        EXPECT_EQ(Join(SmallTexts(scene->root->sceneObject(), *scene->root, kSmallest)), "") << "the count-down";
        backend->Run(static_cast<int>(GameSceneControl::kStartupSeconds * 60) + 10);
        EXPECT_EQ(Join(SmallTexts(scene->root->sceneObject(), *scene->root, kSmallest)), "") << "the battle";
        // Each stock button held to read its tip: the tip reads, and lies clear of the thumb, which
        // covers the held button and what is under it.
        auto* tip = engine::FindObject("Stock Tip")->GetComponent<StockTip>();
        ASSERT_NE(tip, nullptr);
        for (std::size_t i = 0; i < tip->buttons.size(); ++i) {
            auto* held = tip->buttons[i]->GetComponent<engine::UIButton>();
            const engine::Rect drawn = DrawnRect(*held->target, *scene->root);
            const engine::Vector2 centre{drawn.x + drawn.width / 2, drawn.y + drawn.height / 2};
            // The finger goes down and is left there for 40 frames, two thirds of a second,
            // because the tip answers to a hold and not to a tap.
            gameEngine->input().TouchEvent(1, engine::TouchPhase::Began, centre);
            backend->Run(40);
            // The tip reports the index of the button it belongs to, so it must match this
            // button's place in the list. Otherwise the checks below would measure another
            // button's tip.
            ASSERT_EQ(tip->shown(), static_cast<int>(i)) << held->sceneObject().name();
            EXPECT_EQ(Join(SmallTexts(*tip->panel, *scene->root, kSmallest)), "") << "the tip of " << tip->line->text();
            std::vector<engine::UIWidget*> parts;
            tip->panel->GetComponentsInChildren(parts);
            // The thumb is taken as the button's full width from the bottom of the screen up to
            // the button's top. A button at (700, 100) of 50 x 50 blocks x from 700 to 750 and y
            // from 0 to 150.
            const engine::Rect thumb{drawn.x, 0, drawn.width, drawn.y + drawn.height};
            for (const engine::UIWidget* part : parts) {
                EXPECT_FALSE(Overlap(DrawnRect(*part, *scene->root), thumb))
                    << "the tip of " << held->sceneObject().name() << " lies under the thumb holding it";
            }
            // The finger is lifted and two frames run before the next button, because the next
            // touch uses the same finger number.
            gameEngine->input().TouchEvent(1, engine::TouchPhase::Ended, centre);
            backend->Run(2);
        }
        scene->LoadOptionMenu();
        backend->Run(2);
        EXPECT_EQ(Join(SmallTexts(scene->optionMenu->sceneObject(), *scene->root, kSmallest)), "") << "pause";
        scene->LoadQuitGameMenu();
        backend->Run(2);
        EXPECT_EQ(Join(SmallTexts(scene->quitMenu->sceneObject(), *scene->root, kSmallest)), "") << "quit";
        scene->BackFromQuitGameMenu();
        scene->BackFromOptionMenu();
        backend->Run(2);
        for (CCMenu* result : {scene->gameCompleteMenu, scene->gameOverMenu}) {
            result == scene->gameCompleteMenu ? scene->LoadGameCompletedMenu() : scene->LoadGameOverMenu();
            // At 60 frames a second this is five seconds, enough for the result's count to end and
            // its remaining texts to appear.
            backend->Run(300);
            EXPECT_EQ(Join(SmallTexts(result->sceneObject(), *scene->root, kSmallest)), "")
                << result->sceneObject().name();
            result->Hidden();
        }
        scene->LoadCaptureMenu();
        backend->Run(30);
        EXPECT_EQ(Join(SmallTexts(scene->captureMenu->sceneObject(), *scene->root, kSmallest)), "") << "capture";
        backend.reset();
        Restart();

        // The map builder, and its save slots over it.
        GameControl::share().SaveGameLanguage(language);
        Open(phone, SceneBuilders::kConstructionScene, true);
        auto* builder = engine::FindObject("Construction Control")->GetComponent<ConstructionControl>();
        ASSERT_NE(builder, nullptr);
        EXPECT_EQ(Join(SmallTexts(builder->root->sceneObject(), *builder->root, kSmallest)), "") << "construction";
        builder->OnSave();
        backend->Run(2);
        EXPECT_EQ(Join(SmallTexts(*builder->slotMenu, *builder->root, kSmallest)), "") << "the save slots";
        backend.reset();
        Restart();
    }
    // The language is shared state that the scenes do not own, so English is put back for whatever
    // runs next.
    GameControl::share().SelectLanguage(LANGUAGE_ENGLISH);
}

TEST_F(ScreenShapeTest, UnderAnOpenBattleMenuTheBattlesPadsTakeNoTouch)
{
    Open({"phone 19.5:9", 844, 390}, SceneBuilders::kGameScene, true);
    GameSceneControl* scene = GameSceneControl::share();
    ASSERT_NE(scene, nullptr);
    backend->Run(static_cast<int>(GameSceneControl::kStartupSeconds * 60) + 10);
    PlayerInputControl* pad = scene->mainPlayer;
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(pad->fireButton, nullptr);
    ASSERT_NE(pad->buttons[PlayerInputControl::DIRECTION_UP], nullptr);
    // One button for firing and one for steering, so both outputs of the pad, isFire and
    // direction, are put to the test.
    for (TankControlButton* under : {pad->fireButton, pad->buttons[PlayerInputControl::DIRECTION_UP]}) {
        SCOPED_TRACE(under->sceneObject().name());
        auto* box = under->GetComponent<engine::UIButton>();
        ASSERT_NE(box, nullptr);
        // The place is measured before the menu opens, from the pad's own picture, and the same
        // point serves for the touch under the menu and the later one in play.
        const engine::Rect drawn = DrawnRect(*box->target, *scene->root);
        const engine::Vector2 centre{drawn.x + drawn.width * 0.5f, drawn.y + drawn.height * 0.5f};
        scene->LoadOptionMenu();
        backend->Run(2);
        ASSERT_TRUE(scene->optionMenu->sceneObject().activeInHierarchy());
        // A finger on the pad, under the pause menu's shade, held on while the battle resumes.
        gameEngine->input().TouchEvent(1, engine::TouchPhase::Began, centre);
        backend->Run(1);
        // The finger is reported again as resting, so the pad must refuse a touch that is held as
        // well as one that has just begun.
        gameEngine->input().TouchEvent(1, engine::TouchPhase::Stationary, centre);
        backend->Run(1);
        EXPECT_FALSE(box->isPressed()) << "the pad takes a touch under the menu";
        // The click box and the control built on it are checked separately, since each keeps its
        // own pressed state.
        EXPECT_FALSE(under->isPressed());
        scene->BackFromOptionMenu();
        // The finger is still down during these frames. A touch that began under the menu must
        // stay without effect for its whole life, not only while the menu is open.
        backend->Run(30);
        EXPECT_FALSE(under->isPressed()) << "the touch under the menu holds the pad once play resumes";
        EXPECT_FALSE(pad->isFire());
        EXPECT_EQ(pad->direction(), GameDefine::Direction::NONE);
        gameEngine->input().TouchEvent(1, engine::TouchPhase::Ended, centre);
        backend->Run(2);
        // In play the same touch holds the pad: the menu, not the place, kept it off.
        gameEngine->input().TouchEvent(2, engine::TouchPhase::Began, centre);
        backend->Run(1);
        EXPECT_TRUE(under->isPressed()) << "the pad takes no touch in play either";
        // Lifted with frames to settle, so the second pass of the loop starts with no finger on
        // the screen.
        gameEngine->input().TouchEvent(2, engine::TouchPhase::Ended, centre);
        backend->Run(2);
    }
}

} // namespace
} // namespace game

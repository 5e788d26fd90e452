/*
 * Plays the main scene in a stepped engine and checks which menu shows, what its texts say and
 * what reaches the settings and the stored progress. A test usually calls `Open`, goes to a menu
 * by a click, a key or a named message, runs a few frames and then looks at the controller's
 * menus. `GameControl` and `GameStatus` are shared with the scene, so a test sets them before the
 * menu that reads them is shown. Each scene load makes a new controller, so `control` and pointers
 * taken from it have to be fetched again afterwards. The later tests swap in a scripted video
 * device, change the window size, and follow the path from the title to a battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/core/KeyCode.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocusGroup.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/CCAmount.h"
#include "game/core/CCButton.h"
#include "game/device/DeviceCallManager.h"
#include "game/device/DeviceInterface.h"
#include "game/main_scene/MainFirstMenu.h"
#include "game/main_scene/MainFreeCoinMenu.h"
#include "game/main_scene/MainMapLand.h"
#include "game/main_scene/MainMapLandSelectMenu.h"
#include "game/main_scene/MainOptionMenu.h"
#include "game/main_scene/MainQuitMenu.h"
#include "game/main_scene/MainSceneControl.h"
#include "game/main_scene/MainStageButton.h"
#include "game/main_scene/MainStageMenu.h"
#include "game/main_scene/MainUseCoinMenu.h"
#include "game/main_scene/StartupCode.h"
#include "game/promote/OtherGamesButton.h"
#include "game/promote/PromoteIcon.h"
#include "game/promote/PromoteIconMenu.h"
#include "game/promote/PromoteLink.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

using engine::SceneObject;

/// The main scene as the game builds it, driven by key presses, clicks and touches.
class MainSceneTest : public testing::ProgressTest {
protected:
    // Registers the scene builders before a test asks for a scene by name.
    void SetUp() override
    {
        ProgressTest::SetUp();
        SceneBuilders::RegisterAll();
    }

    // Loads the main scene afresh and points `control` at its new controller. By default the
    // control choice counts as made, so the first menu opens; `firstStart` brings up the choice
    // instead. The load waits for the next frame, which is why frames run before the lookup.
    void Open(bool firstStart = false)
    {
        GameControl::share().SetHasInitialControlSelection(!firstStart);
        engine::SceneManager::LoadScene(std::string(SceneBuilders::kMainScene));
        Frames(2);
        control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
    }

    // Steps the engine by 16,667 microseconds a frame, a sixtieth of a second. Waits in the tests
    // are counted this way: 6 frames are 0.1 s, 40 about 0.67 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            gameEngine->Step(16'667);
        }
    }

    /// Presses and releases the mouse on the button's centre, as a player's click.
    void Click(CCButton* button)
    {
        // An ASSERT in a helper leaves the helper, not the test: the caller goes on after the
        // failure is recorded.
        ASSERT_NE(button, nullptr);
        SceneObject& object = button->sceneObject();
        engine::UIRoot* root = engine::UIRoot::Of(object);
        ASSERT_NE(root, nullptr);
        // Input is given in window pixels, so the button's place is converted through its own root
        // at the moment of the click.
        const engine::Vector3 at = root->WorldToScreenPoint(object.transform().position());
        gameEngine->input().MouseMove({at.x, at.y});
        // Press and release fall in different frames, so the engine sees a full click. It goes in
        // by position and not to the handler, so a button that takes no touch stays unpressed, as
        // the locked area shows further down.
        gameEngine->input().MouseButtonEvent(0, true);
        Frames(1);
        gameEngine->input().MouseButtonEvent(0, false);
        Frames(2);
    }

    void PressBack(engine::KeyCode key = engine::KeyCode::Escape) { Tap(key); }

    // The key is down for one whole frame and up in the next, so two taps of the same key in a row
    // count as two presses.
    void Tap(engine::KeyCode key)
    {
        gameEngine->input().PressKey(key);
        Frames(1);
        gameEngine->input().ReleaseKey(key);
        Frames(1);
    }

    /// Every menu of the controller that is showing now.
    std::vector<CCMenu*> Shown() const
    {
        std::vector<CCMenu*> shown;
        for (CCMenu* menu : Menus()) {
            // Asks for the state in the hierarchy: a menu that is switched on below a hidden
            // parent does not count as showing.
            if (menu->sceneObject().activeInHierarchy()) {
                shown.push_back(menu);
            }
        }
        return shown;
    }

    // The nine menus `ExpectOnly` can tell apart. A menu added to the controller has to be added
    // here too, or it could stay open beside another one unnoticed.
    std::vector<CCMenu*> Menus() const
    {
        return {control->firstMenu,    control->gameStageMenu, control->optionMenu,
                control->languageMenu, control->useCoinMenu,   control->quitMenu,
                control->freeCoinMenu, control->startupSelectMenu, control->landMenu};
    }

    // Checks the objects on screen and the controller's own record together, since either could
    // change without the other. Two open menus fail the first check, and so does none.
    void ExpectOnly(CCMenu* menu)
    {
        EXPECT_EQ(Shown(), std::vector<CCMenu*>{menu});
        EXPECT_EQ(control->currentMenu, menu);
    }

    // The controller holds its menus as `CCMenu`; this gives the concrete class with its buttons
    // and labels, or null if the menu is of another class.
    template <class Menu>
    Menu* As(CCMenu* menu) const
    {
        return dynamic_cast<Menu*>(menu);
    }

    /// The first object named `name` below `object`, shown or hidden.
    static SceneObject* Below(SceneObject* object, std::string_view name)
    {
        // Null in, null out, so a lookup can start from the result of another one that found
        // nothing.
        if (!object) {
            return nullptr;
        }
        // Goes depth first: a child's whole subtree is searched before its next sibling, so with a
        // name used twice the earlier branch wins, even if its match lies deeper.
        for (SceneObject* child : object->children()) {
            if (child->name() == name) {
                return child;
            }
            if (SceneObject* found = Below(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Belongs to the loaded scene: null before `Open`, and out of date after any later load until
    // it is looked up again.
    MainSceneControl* control = nullptr;
};

TEST_F(MainSceneTest, FirstStartAsksForTheControlTypeOnceThenOpensOnTheFirstMenu)
{
    // Opens as on a new installation, with no control type chosen yet.
    Open(true);
    ExpectOnly(control->startupSelectMenu);
    // The joystick's caption button under its picture.
    SceneObject* choice = control->startupSelectMenu->sceneObject().Find("OnClickSelectJoystick");
    ASSERT_NE(choice, nullptr);
    Click(choice->GetComponent<CCButton>());
    ExpectOnly(control->firstMenu);
    EXPECT_TRUE(GameControl::share().isJoystick());
    EXPECT_TRUE(GameControl::share().hasInitialControlSelection());

    // Loads the scene by hand because `Open` would set the choice flag itself, and the test would
    // no longer show that the click had set it.
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kMainScene));
    Frames(2);
    control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
    ExpectOnly(control->firstMenu);
    control->sceneObject().SendMessage("ShowOptionMenu");
    Frames(1);
    // The choice made at the start has to arrive in the option menu's button as well.
    EXPECT_EQ(As<MainOptionMenu>(control->optionMenu)->controlButton->label->text(), "Use Joystick");
}

TEST_F(MainSceneTest, EveryNamedMessageShowsItsMenuAndOnlyThatOne)
{
    Open();
    ExpectOnly(control->firstMenu);
    // The rows form one walk, each starting from the menu the row before left open, so their order
    // matters. Each row but the last leads to a different menu than the one showing, so a message
    // that does nothing is caught. Pointers to members let the row name a slot of the controller
    // and read it when it is checked.
    const std::vector<std::pair<const char*, CCMenu* MainSceneControl::*>> table = {
        {"ShowMapLandSelectMenu", &MainSceneControl::landMenu},
        {"ShowGameStageMenu", &MainSceneControl::gameStageMenu},
        {"BackFromGameStageMenu", &MainSceneControl::landMenu},
        {"ShowUseCoinMenu", &MainSceneControl::useCoinMenu},
        {"ShowFreeCoinMenu", &MainSceneControl::freeCoinMenu},
        {"BackFromFreeCoinMenu", &MainSceneControl::useCoinMenu},
        {"BackFromUseCoinMenu", &MainSceneControl::landMenu},
        {"BackMapLandSelectMenu", &MainSceneControl::firstMenu},
        {"ShowOptionMenu", &MainSceneControl::optionMenu},
        {"ShowLanguageMenu", &MainSceneControl::languageMenu},
        {"BackFromLanguageMenu", &MainSceneControl::firstMenu},
        {"ShowQuitMenu", &MainSceneControl::quitMenu},
        {"BackFromQuitMenu", &MainSceneControl::firstMenu},
        {"ShowOptionMenu", &MainSceneControl::optionMenu},
        {"BackFromOptionMenu", &MainSceneControl::firstMenu},
        {"BackFromStartupSelectMenu", &MainSceneControl::firstMenu},
    };
    for (const auto& [message, menu] : table) {
        SCOPED_TRACE(message);
        control->sceneObject().SendMessage(message);
        Frames(1);
        ExpectOnly(control->*menu);
    }
    // Sent while the first menu shows, so a wrong reaction would show as another menu or as none.
    control->sceneObject().SendMessage("NoSuchMenu"); // ignored
    Frames(1);
    ExpectOnly(control->firstMenu);
}

TEST_F(MainSceneTest, ChoosingALanguageReturnsToTheFirstMenuWithItsTitle)
{
    Open();
    auto* first = As<MainFirstMenu>(control->firstMenu);
    Click(first->optionButton);
    ExpectOnly(control->optionMenu);
    Click(As<MainOptionMenu>(control->optionMenu)->languageButton);
    ExpectOnly(control->languageMenu);
    // Found by its object name. Choosing a language goes to the first menu and not back to the
    // options it was opened from.
    Click(control->languageMenu->sceneObject().Find("OnClickTri")->GetComponent<CCButton>());
    ExpectOnly(control->firstMenu);
    EXPECT_EQ(GameControl::share().language(), LANGUAGE_CHINESE_T);
    // One title picture per language: the chosen one has to come on and the other two go off, or
    // two titles would lie over each other.
    EXPECT_FALSE(control->title[0]->activeSelf());
    EXPECT_TRUE(control->title[1]->activeSelf());
    EXPECT_FALSE(control->title[2]->activeSelf());
    EXPECT_EQ(first->startButton->label->text(), "開始");
    // The option menu was already shown once in English, so this second visit proves that its
    // texts are set again on showing and not just when the scene is built.
    Click(first->optionButton);
    EXPECT_EQ(As<MainOptionMenu>(control->optionMenu)->returnButton->label->text(), "返回");
}

TEST_F(MainSceneTest, TheBackKeysGoWhereEachMenusBackButtonGoes)
{
    Open();
    // Escape on the first menu asks whether to quit; in the quit menu it is "No".
    PressBack();
    ExpectOnly(control->quitMenu);
    EXPECT_EQ(As<MainQuitMenu>(control->quitMenu)->title->text(), "Quit Game?");
    // Backspace has to act like Escape, here as the quit menu's "No".
    PressBack(engine::KeyCode::Backspace);
    ExpectOnly(control->firstMenu);
    // Each menu, opened from where the player meets it, and the key back (Escape, Backspace, or the
    // game pad's B, which the window turns into Backspace).
    const struct {
        // One row per menu: the message that opens it, the frames to wait, the key to press and
        // the menu expected afterwards.
        const char* open;
        int frames; ///< until the menu takes input
        engine::KeyCode key;
        CCMenu* MainSceneControl::*back;
    } cases[] = {
        {"ShowOptionMenu", 1, engine::KeyCode::Escape, &MainSceneControl::firstMenu},
        {"ShowLanguageMenu", 1, engine::KeyCode::Backspace, &MainSceneControl::firstMenu},
        {"ShowMapLandSelectMenu", 1, engine::KeyCode::Escape, &MainSceneControl::firstMenu},
        {"ShowGameStageMenu", 1, engine::KeyCode::Backspace, &MainSceneControl::landMenu},
        {"ShowUseCoinMenu", 1, engine::KeyCode::Escape, &MainSceneControl::landMenu},
        // The free-coin menu's OK comes once the video's outcome is in (0.4 s on the desktop).
        {"ShowFreeCoinMenu", 40, engine::KeyCode::Escape, &MainSceneControl::useCoinMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        // The messages jump to a menu from wherever the walk stands, which shows that the way back
        // belongs to the menu and not to a history. "ShowGameStageMenu" is sent while the first
        // menu is open, yet Backspace leads to the land map.
        control->sceneObject().SendMessage(c.open);
        Frames(c.frames);
        PressBack(c.key);
        ExpectOnly(control->*c.back);
    }
    control->sceneObject().SendMessage("ShowQuitMenu");
    Frames(1);
    Click(As<MainQuitMenu>(control->quitMenu)->yesButton);
    // "Yes" raises a request that the engine's owner can read; the test steps the engine itself,
    // so it can still look at it here.
    EXPECT_TRUE(gameEngine->quitRequested());
}

TEST_F(MainSceneTest, ArrowsMoveTheFocusAndReturnOrSpacePressIt)
{
    Open(true);
    // The control-type choice: the keypad's picture first; right goes to the joystick's picture, down to
    // its caption, and Return chooses it.
    auto* group = static_cast<engine::UIFocusGroup*>(control->startupSelectMenu);
    // Everything below reads the focused button, so the test stops here if the menu opened without
    // one.
    ASSERT_NE(group->focused(), nullptr);
    EXPECT_EQ(group->focused()->sceneObject().name(), "OnClickSelectKeyPad");
    EXPECT_TRUE(group->focusShown()) << "no touch screen: the focus shows from the start";
    Tap(engine::KeyCode::RightArrow);
    EXPECT_EQ(group->focused()->sceneObject().name(), "OnClickSelectJoystick");
    Tap(engine::KeyCode::DownArrow);
    EXPECT_EQ(group->focused()->sceneObject().name(), "OnClickSelectJoystick Caption");
    Tap(engine::KeyCode::DownArrow); // nothing further down: the focus stays
    EXPECT_EQ(group->focused()->sceneObject().name(), "OnClickSelectJoystick Caption");
    Tap(engine::KeyCode::Return);
    ExpectOnly(control->firstMenu);
    EXPECT_TRUE(GameControl::share().isJoystick());

    // The first menu starts on Start; Space presses it and opens the land map, where the focus is on
    // the first land's city: Return picks it, as a touch on the city would.
    EXPECT_EQ(control->firstMenu->focused(), As<MainFirstMenu>(control->firstMenu)->startButton->button);
    // Down and then up has to come back to Start, so a move between neighbours can be undone with
    // the opposite arrow.
    Tap(engine::KeyCode::DownArrow);
    Tap(engine::KeyCode::UpArrow);
    EXPECT_EQ(control->firstMenu->focused(), As<MainFirstMenu>(control->firstMenu)->startButton->button);
    Tap(engine::KeyCode::Space);
    ExpectOnly(control->landMenu);
    ASSERT_NE(control->landMenu->focused(), nullptr);
    EXPECT_EQ(control->landMenu->focused()->sceneObject().name(), "City 0");
    // Lands not yet open take no focus: the arrows reach open cities and the corner buttons only.
    const int lastLand = As<MainMapLandSelectMenu>(control->landMenu)->land->lastLand;
    // With no closed land on the map the loop below could not fail, so the test insists on one.
    ASSERT_LT(lastLand, MainMapLand::kRegionCount - 1) << "a closed land is needed";
    for (int i = 0; i < 12; ++i) {
        // Gives Right, Down, Up, Down, Right, Up and then the same six again: a fixed walk with
        // mixed directions, so a failure can be repeated.
        Tap(i % 3 == 2 ? engine::KeyCode::UpArrow : i % 2 == 0 ? engine::KeyCode::RightArrow : engine::KeyCode::DownArrow);
        const std::string name = control->landMenu->focused()->sceneObject().name();
        // `rfind` with position 0 tests for a prefix. The number follows the five characters of
        // "City ", so "City 12" gives 12, which may not lie above the last open land.
        if (name.rfind("City ", 0) == 0) {
            EXPECT_LE(std::stoi(name.substr(5)), lastLand) << name;
        } else {
            EXPECT_NE(name.find("Button"), std::string::npos) << name;
        }
    }
    // The walk may have ended on any city or corner button. The focus is put back on the menu's
    // first one, so that Return opens land 0.
    control->landMenu->Focus(control->landMenu->firstFocus);
    Tap(engine::KeyCode::Return);
    ExpectOnly(control->gameStageMenu);
    EXPECT_EQ(GameStatus::share().landIndex, 0);
    PressBack();
    ExpectOnly(control->landMenu);
    PressBack();
    ExpectOnly(control->firstMenu);

    // Tab walks the option menu's buttons in order and round; Return on the last one leaves it.
    control->sceneObject().SendMessage("ShowOptionMenu");
    Frames(1);
    auto* options = As<MainOptionMenu>(control->optionMenu);
    int steps = 0;
    // The limit of 20 turns a Tab that never reaches the return button into a failure instead of
    // an endless loop.
    while (control->optionMenu->focused() != options->returnButton->button && steps < 20) {
        Tap(engine::KeyCode::Tab);
        ++steps;
    }
    // More than two steps shows that Tab stopped at other buttons on the way and did not jump
    // straight to the last one.
    EXPECT_GT(steps, 2);
    EXPECT_LT(steps, 20);
    Tap(engine::KeyCode::Return);
    ExpectOnly(control->firstMenu);
}

TEST_F(MainSceneTest, AreaButtonsFollowTheLandsProgress)
{
    GameStatus& status = GameStatus::share();
    const int hard = DIFFICULTY_HARD;
    GameControl::share().SetDifficulty(hard);
    // Land 2 is open up to area 5: areas 0 to 5 can be played, 6 to 9 are locked, and the marker
    // stands on 5.
    status.SaveLastLandArea(2, hard, 5);
    status.SaveStarAtLandArea(3, 2, 0, hard, true);
    status.SaveStarAtLandArea(1, 2, 1, hard, true);
    status.SaveStarAtLandArea(7, 2, 2, hard, true); // out of range: shown without stars
    // The areas run from 0 to 9, so a last area of 10 means the land is finished: all ten are open
    // and no button is left to carry the marker.
    status.SaveLastLandArea(13, hard, 10);
    Open();
    auto* stage = As<MainStageMenu>(control->gameStageMenu);

    struct Case {
        int land;
        std::vector<int> images; // by area: 0 open, 1..3 stars, 4 locked
        int marked;              // area carrying the marker, -1 none
    };
    // Land 0 has nothing saved, which leaves its first area open and marked. In land 2 the stored
    // stars 3 and 1 pick images 3 and 1, while the stored 7 falls back to image 0.
    const Case cases[] = {
        {0, {0, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0},
        {2, {3, 1, 0, 0, 0, 0, 4, 4, 4, 4}, 5},
        {13, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.land);
        // The menu reads the chosen land when it is shown, so the index has to be set before the
        // message. The same menu object serves all three cases, so leftovers from the land before
        // would show up.
        status.landIndex = c.land;
        control->sceneObject().SendMessage("ShowGameStageMenu");
        Frames(1);
        EXPECT_EQ(stage->difficultLabel->text(), "Hard Level");
        for (int area = 0; area < 10; ++area) {
            MainStageButton* button = stage->stageButtons[static_cast<size_t>(area)];
            const std::string& look = button->imageName[static_cast<size_t>(c.images[static_cast<size_t>(area)])];
            EXPECT_EQ(button->imageIndex(), c.images[static_cast<size_t>(area)]) << area;
            // Compares the sprite on screen with the one the atlas gives for that image's name, so
            // a right index with a wrong picture still fails.
            EXPECT_EQ(button->image->target->sprite(), button->image->target->atlas->GetSprite(look)) << area;
            EXPECT_EQ(button->currentMark->activeSelf(), area == c.marked) << area;
            // Locked areas, image 4, are the ones that take no touch.
            EXPECT_EQ(button->button->touchEnabled, c.images[static_cast<size_t>(area)] != 4) << area;
        }
    }
    // Levels are numbered through all lands, ten to a land and from 1. Land 13 from the last case
    // is still showing, so its area 4 is 13 * 10 + 4 + 1 = 135.
    EXPECT_EQ(stage->stageButtons[4]->stageLabel->text(), "Level-135");

    // A locked area cannot be pressed; an open one starts a run there.
    status.landIndex = 2;
    control->sceneObject().SendMessage("ShowGameStageMenu");
    Frames(1);
    // Set after the menu is open and before the click: the run takes its lives when it starts, not
    // when the menu is shown.
    status.maxLife = 4;
    // Area 7 lies above land 2's last open area 5, so this click must not start a run. It goes
    // first, while the resume flag is still off.
    Click(stage->stageButtons[7]->sceneObject().GetComponent<CCButton>());
    EXPECT_FALSE(GameControl::share().isResume());
    Click(stage->stageButtons[3]->sceneObject().GetComponent<CCButton>());
    EXPECT_TRUE(GameControl::share().isResume());
    EXPECT_EQ(status.currentLand, 2);
    EXPECT_EQ(status.currentArea, 3);
    EXPECT_EQ(status.currentLevel, 0);
    EXPECT_EQ(status.playerLife, 4);
    // With one player the helper gets no lives at all.
    EXPECT_EQ(status.helperLife, 0);

    // A second player gets as many lives as the first. The run above went on to the battle scene: back
    // to the main scene's stage menu first.
    GameControl::share().SetIsTwoPlayMode(true);
    Open();
    // `Open` built a new scene, so the stage menu from before is gone and has to be fetched from
    // the new controller.
    stage = As<MainStageMenu>(control->gameStageMenu);
    control->sceneObject().SendMessage("ShowGameStageMenu");
    Frames(1);
    Click(stage->stageButtons[0]->sceneObject().GetComponent<CCButton>());
    EXPECT_EQ(status.currentArea, 0);
    EXPECT_EQ(status.helperLife, 4);
}

TEST_F(MainSceneTest, TwoPlayersAreChosenOnTheFirstMenuForThisRunOnly)
{
    Open();
    auto* first = As<MainFirstMenu>(control->firstMenu);
    control->sceneObject().SendMessage("BackFromOptionMenu");
    Frames(1);
    // The test goes on to use this button, so a scene built without it stops here.
    ASSERT_NE(first->twoPlayersButton, nullptr);
    EXPECT_EQ(first->twoPlayersButton->label->text(), "2 Players : Off") << "off by default";
    Click(first->twoPlayersButton);
    EXPECT_TRUE(GameControl::share().IsTwoPlayMode());
    EXPECT_EQ(first->twoPlayersButton->label->text(), "2 Players : On");

    // The land map and an area then start a two-player run: both players with full lives.
    GameStatus& status = GameStatus::share();
    status.landIndex = 0;
    control->sceneObject().SendMessage("ShowGameStageMenu");
    Frames(1);
    Click(As<MainStageMenu>(control->gameStageMenu)->stageButtons[0]->sceneObject().GetComponent<CCButton>());
    EXPECT_EQ(status.helperLife, status.maxLife);
    // The campaign's record has to know about the second player too, not just the lives.
    EXPECT_TRUE(game::CampaignProgress::current().twoPlayers);

    // Nothing is stored: the next start is a single player's again.
    Restart();
    EXPECT_FALSE(GameControl::share().IsTwoPlayMode());
}

TEST_F(MainSceneTest, CoinShopThresholdsAndPurchases)
{
    GameStatus& status = GameStatus::share();
    // Set before the shop opens, since the menu works out its buttons from the balance when it is
    // shown.
    status.coins = 20;
    Open();
    control->sceneObject().SendMessage("ShowUseCoinMenu");
    Frames(1);
    auto* shop = As<MainUseCoinMenu>(control->useCoinMenu);
    // The states come in a fixed order: level-up, shield, repair, radiation, helper, time stop,
    // extra life. Index 5 is thus the time stop. A button counts as open when it is both enabled
    // and takes touches, so a half-disabled one shows up as closed.
    const auto enabled = [&] {
        std::vector<bool> states;
        for (CCButton* b : {shop->levelUpButton, shop->shieldButton, shop->repairButton, shop->radiationButton,
                            shop->helperButton, shop->timeStopButton, shop->maxLifeButton}) {
            states.push_back(b->button->isEnabled() && b->button->touchEnabled);
        }
        return states;
    };
    // With 20 coins the first two are within reach.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, false, false, false}));
    EXPECT_EQ(shop->coins->amount->text(), "20 x ");
    Click(shop->levelUpButton);
    // The level-up costs 20, so 20 - 20 leaves 0 and each of the seven buttons closes at once.
    EXPECT_EQ(status.coins, 0);
    EXPECT_EQ(status.levelup, 1);
    EXPECT_EQ(enabled(), std::vector<bool>(7, false));
    EXPECT_EQ(shop->levelUp->amount->text(), "1 x ");
    // Stored (and flushed) before the menu shows it.
    EXPECT_EQ(status.LoadValue("levelup"), 1);
    // Both sides read the same key, one from the flushed store and one from memory. This proves
    // that the value was written out; the check above it proves that the count is 1.
    EXPECT_EQ(FlushedInt("levelup"), engine::PlayerPrefs::GetInt("levelup"));

    // A buy that slips past the disabled buttons never takes the balance below 0.
    const int lives = status.maxLife;
    // The message reaches the handler directly and so passes by the closed button; the handler has
    // to check the balance itself.
    shop->sceneObject().SendMessage("OnClickBuyMaxLife");
    EXPECT_EQ(status.coins, 0);
    EXPECT_EQ(status.maxLife, lives);

    // The time stop costs 25 but opens at 60.
    status.coins = 59;
    // The balance was changed behind the menu's back, so the buttons have to be worked out again.
    // 59 is one short of the limit and 60 just reaches it.
    shop->UpdateMenuStatus();
    EXPECT_FALSE(enabled()[5]);
    status.coins = 60;
    shop->UpdateMenuStatus();
    Click(shop->timeStopButton);
    // 60 - 25 = 35, which shows that the price and the opening limit are two separate numbers.
    EXPECT_EQ(status.coins, 35);
    EXPECT_EQ(status.timeStop, 1);
    // At 35 coins the time stop is closed again, although 35 would pay its price of 25: the limit
    // of 60 counts.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, false, false, false}));

    status.maxLife = 3;
    shop->UpdateMenuStatus();
    // The message names the life count after the purchase: 3 now, so 4.
    EXPECT_EQ(shop->maxLifeMessage->text(), "Upgrade to 4 Life per game");
}

TEST_F(MainSceneTest, OptionsWrapTheDifficultyAndStopTheSpeedAtTheEnds)
{
    Open();
    control->sceneObject().SendMessage("ShowOptionMenu");
    Frames(1);
    auto* options = As<MainOptionMenu>(control->optionMenu);
    GameControl& settings = GameControl::share();
    // The cases below run on from each other. One step up from here gives 4, the highest
    // difficulty, the next wraps round to 0, and one step down from 0 wraps back to 4.
    settings.SetDifficulty(DIFFICULTY_CRAZY);
    struct Case {
        const char* handler;
        int difficulty;
        const char* text;
    };
    for (const Case& c : {Case{"OnClickAddDifficultButton", 4, "Easy Level"},
                          Case{"OnClickAddDifficultButton", 0, "Normal Difficulty"},
                          Case{"OnClickSubDifficultButton", 4, "Easy Level"}}) {
        options->sceneObject().SendMessage(c.handler);
        EXPECT_EQ(settings.difficulty(), c.difficulty);
        EXPECT_EQ(options->difficultLabel->text(), c.text);
    }
    // The first click goes from 9 to 10, the second has to stay there. The lower end is tested the
    // same way at -10. Unlike the difficulty, the speed does not wrap.
    settings.SetGameSpeedMode(9);
    options->sceneObject().SendMessage("OnClickAddGameSpeedButton");
    options->sceneObject().SendMessage("OnClickAddGameSpeedButton");
    EXPECT_EQ(settings.gameSpeedMode(), 10);
    EXPECT_EQ(options->gameSpeedLabel->text(), "Game Speed ( +10 )");
    settings.SetGameSpeedMode(-10);
    options->sceneObject().SendMessage("OnClickSubGameSpeedButton");
    EXPECT_EQ(options->gameSpeedLabel->text(), "Game Speed ( -10 )");
    // The arguments are the language and the speed. Speed 0 has a phrase of its own without a
    // number, and positive speeds carry a plus sign.
    EXPECT_EQ(MainOptionMenu::SpeedText(0, 0), "Normal Game Speed");
    EXPECT_EQ(MainOptionMenu::SpeedText(2, 3), "游戏速度 ( +3 )");

    // Two-state buttons show the state in force.
    const bool sound = settings.IsSoundOn();
    Click(options->soundButton);
    EXPECT_EQ(settings.IsSoundOn(), !sound);
    EXPECT_EQ(options->soundButton->label->text(), sound ? "Sound Off" : "Sound On");
    Click(options->controlButton);
    // The expected caption is taken from the setting after the click, so the check holds whichever
    // control type was in force before.
    EXPECT_EQ(options->controlButton->label->text(), settings.isJoystick() ? "Use Joystick" : "Use Keypad");
    // These two stay hidden in the menu, though their handlers work; the next test calls them.
    EXPECT_FALSE(options->playModeButton->sceneObject().activeSelf());
    EXPECT_FALSE(options->rewardAdButton->sceneObject().activeSelf());
}

TEST_F(MainSceneTest, TheHiddenPlayModeAndRewardVideoButtonsSwitchWhatTheyName)
{
    Open();
    control->sceneObject().SendMessage("ShowOptionMenu");
    Frames(1);
    auto* options = As<MainOptionMenu>(control->optionMenu);
    GameControl& settings = GameControl::share();
    GameStatus& status = GameStatus::share();
    // Fixes the starting state, so that the values after the clicks can only come from a change.
    ASSERT_FALSE(settings.IsTwoPlayMode());
    ASSERT_TRUE(status.hasRewardAd());
    // Clicked as the buttons would be, were they shown: the message goes to their target.
    options->playModeButton->OnClickButton();
    options->rewardAdButton->OnClickButton();
    EXPECT_TRUE(settings.IsTwoPlayMode());
    // The flushed store is read as well as the setting, so a switch that changes memory alone
    // fails.
    EXPECT_EQ(FlushedInt("IsTwoPlayMode"), 1);
    EXPECT_FALSE(status.hasRewardAd());
    EXPECT_EQ(FlushedInt("HasRewardAd"), 0);
    // A second click has to switch back: the handler toggles and does not just turn the mode on.
    options->playModeButton->OnClickButton();
    EXPECT_FALSE(settings.IsTwoPlayMode());
}

TEST_F(MainSceneTest, TheMakersOtherGamesShowBesideTheTitleOnlyWhenTheListHasSome)
{
    // The test data directory comes from the environment; without it the path is taken relative to
    // the directory the test runs in.
    const char* data = std::getenv("TANKBATTLE_TEST_DATA");
    std::ifstream file(std::string(data ? data : "tests/data") + "/promote/PromotedGames.json");
    std::stringstream fixture;
    fixture << file.rdbuf();
    const std::string shipped = engine::Resources::LoadText(PromoteLink::kResourceName).value_or("");
    // The same checks run with a list that holds games and with the shipped one, which is expected
    // to show none.
    for (bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "the fixture's list" : "the shipped list");
        // The list has to be read before the scene opens, since what the scene shows beside the
        // title depends on it.
        ASSERT_TRUE(PromoteLink::ReadFrom(listed ? fixture.str() : shipped));
        Open();
        ExpectOnly(control->firstMenu);
        SceneObject* ui = engine::FindObject("UI Root");
        SceneObject* panel = Below(ui, "Promote Panel");
        SceneObject* other = Below(ui, "Other Games");
        SceneObject* view = Below(ui, "Promote Menu");
        // The three objects exist in both cases and are merely hidden when there is nothing to
        // show, which is why they are looked up with `Below`.
        ASSERT_TRUE(panel && other && view);
        EXPECT_EQ(panel->activeInHierarchy(), listed);
        EXPECT_EQ(other->activeInHierarchy(), listed);
        // The maker's page stays reachable either way.
        EXPECT_TRUE(As<MainFirstMenu>(control->firstMenu)->moreGameButton->sceneObject().activeInHierarchy());
        // No consent is asked of a desktop user: its button stays hidden.
        ASSERT_NE(Below(ui, "Consent"), nullptr);
        // The "Consent" object is there in any case; its first child is the button, and that has
        // to be off.
        EXPECT_FALSE(Below(ui, "Consent")->GetChild(0)->activeSelf());
        // The rest needs games on show, which the shipped list does not give.
        if (!listed) {
            continue;
        }
        auto* icons = panel->GetComponent<PromoteIcon>();
        ASSERT_EQ(icons->shownGames().size(), 3u);
        // The game must not advertise itself, neither among the icons nor on the button for the
        // other games, whose current entry is read next.
        EXPECT_EQ(std::count(icons->shownGames().begin(), icons->shownGames().end(), "TankBattle"), 0);
        EXPECT_NE(other->GetComponent<OtherGamesButton>()->gameLink[other->GetComponent<OtherGamesButton>()->index][0],
                  "TankBattle");
        // A click where the second icon is drawn opens that game's detail view over the first menu.
        const std::string picked = icons->shownGames()[1];
        Click(icons->icons[1]->sceneObject().GetComponent<CCButton>());
        EXPECT_TRUE(view->activeSelf());
        // The detail view takes the first menu's place, so the two never take input together.
        EXPECT_FALSE(control->firstMenu->sceneObject().activeSelf());
        auto* detail = view->GetComponent<PromoteIconMenu>();
        EXPECT_EQ(detail->selectedGame, picked);
        // Entry 0 of a game's titles is the English one, matching the language of this run.
        EXPECT_EQ(detail->title->text(), PromoteIconMenu::gameTitle().at(picked)[0]);
        EXPECT_EQ(detail->notDownloadTitle->text(), "No Thanks");
        // Closing has to hide the view and bring back both the first menu and the panel. Were one
        // left out, the player would face an empty screen or lose the icons.
        detail->OnClickNotDownload();
        EXPECT_FALSE(view->activeSelf());
        ExpectOnly(control->firstMenu);
        EXPECT_TRUE(panel->activeInHierarchy());
    }
}

/// A reward-video device that answers as the test says, the way the phone's plug-in calls back.
class TestDevice : public DeviceInterface {
public:
    // `available` decides whether a video is offered at all. `answer` names the message sent back
    // when one is played; the pointer is kept as it is, so it has to outlive the device, as string
    // literals do.
    TestDevice(bool available, const char* answer) : available_(available), answer_(answer) {}

    void PrintLog(std::string_view) override {}
    void InitParamater(std::string_view) override {}
    void SendGameObjectName(std::string_view) override {}
    void InitSetup() override {}
    // Counts the requests to load a video, so a test can tell whether the next one was prepared.
    void LoadRewardAd(int) override { ++prepared; }
    bool isRewardAdAvailable(int) override { return available_; }
    // Answers from inside the call: the message arrives before this method returns, so the menu
    // must already be waiting when it asks for the video. With a null answer the request is
    // counted and nothing more happens.
    void PlayRewardAd(int) override
    {
        ++shown;
        if (answer_) {
            DeviceCallManager::share().sceneObject().SendMessage(answer_, std::string());
        }
    }
    void OpenFacebookLink() override {}
    void OpenStoreReview() override {}
    void OpenOtherGameLink(std::string_view) override {}
    void OpenAllOtherGameLinks() override {}
    std::string GetPackageName() override { return "test"; }
    void SaveGameCenterValue(std::string_view, int) override {}
    void OpenGameCenterLeaderBoard() override {}

    // Counts the videos asked for, whether or not an answer followed.
    int shown = 0;
    int prepared = 0;

private:
    bool available_;
    const char* answer_; ///< the outcome it calls back; none: it never answers
};

// Adds a scripted video device to the main scene, so the free-coin menu can be taken through each
// outcome without a real video.
class FreeCoinTest : public MainSceneTest {
protected:
    /// Opens the free-coin menu with a device that answers so; returns that device.
    TestDevice& OpenFreeCoins(bool available, const char* answer)
    {
        Open();
        auto device = std::make_unique<TestDevice>(available, answer);
        // The reference is taken before the pointer is moved away. The manager owns the device
        // from then on, so the reference holds until another device replaces it.
        TestDevice& kept = *device;
        DeviceCallManager::share().device = std::move(device);
        menu = As<MainFreeCoinMenu>(control->freeCoinMenu);
        // Sent after the device is in place, since the menu turns to the manager's device once it
        // is shown.
        control->sceneObject().SendMessage("ShowFreeCoinMenu");
        Frames(1);
        return kept;
    }

    // Looks at the button's own switch, which the menu turns on when the outcome is in.
    bool OkShown() const { return menu->okButton->sceneObject().activeSelf(); }

    MainFreeCoinMenu* menu = nullptr;
};

TEST_F(FreeCoinTest, EachOutcomeShowsItsMessageThenOk)
{
    struct Case {
        bool available;
        const char* answer;
        int coins;
        const char* message;
    };
    // The first three cases play a video and differ in its answer; the last has none to play. An
    // unavailable video and the answer "NoRewardAdCanPlay" end in the same message, and only the
    // completed one pays.
    const Case cases[] = {
        {true, "CompletedViewAd", 40, "Earned 40 coins"},
        {true, "FailToCompletedViewAd", 0, "To earn coins need completely watch the video"},
        {true, "NoRewardAdCanPlay", 0, "Currently no Free Coins is available\nPlease try again later"},
        {false, nullptr, 0, "Currently no Free Coins is available\nPlease try again later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GameStatus::share().coins = 0;
        // Puts the zero into the store as well. The first case leaves 40 there, and the later ones
        // expect to read 0.
        GameStatus::share().CoinsSaved();
        TestDevice& device = OpenFreeCoins(c.available, c.answer);
        // One frame after opening nothing may be shown yet: neither a message nor a way out.
        EXPECT_EQ(menu->message->text(), "");
        EXPECT_FALSE(OkShown());
        Frames(6); // 0.1 s: the video is asked for
        // Without an available video the device must not be asked to play one.
        EXPECT_EQ(device.shown, c.available ? 1 : 0);
        // 40 frames are about 0.67 s, enough for the slowest case of 0.3 + 0.2 = 0.5 s.
        Frames(40); // the outcome (0.3 s without a video), then 0.2 s
        EXPECT_EQ(menu->message->text(), c.message);
        EXPECT_EQ(GameStatus::share().coins, c.coins);
        // The coins have to be in the store by the time the message is read, so that leaving the
        // game now loses nothing.
        EXPECT_EQ(GameStatus::share().LoadValue("coins"), c.coins);
        EXPECT_EQ(FlushedInt("coins"), engine::PlayerPrefs::GetInt("coins"));
        EXPECT_TRUE(OkShown());
        Click(menu->okButton);
        // Exactly one load over the whole visit, also when no video was available: the next visit
        // has one requested, and not twice.
        EXPECT_EQ(device.prepared, 1);
        ExpectOnly(control->useCoinMenu);
    }
}

TEST_F(FreeCoinTest, AVideoThatNeverAnswersCountsAsNoneAfterAMinute)
{
    OpenFreeCoins(true, nullptr);
    // 59 seconds in, the menu still has to wait; with the two seconds below the total is 61, just
    // past the limit of a minute.
    Frames(60 * 59);
    EXPECT_FALSE(OkShown());
    EXPECT_TRUE(menu->isWaiting());
    Frames(60 * 2);
    EXPECT_FALSE(menu->isWaiting());
    EXPECT_EQ(menu->message->text(), "Currently no Free Coins is available\nPlease try again later");
    EXPECT_TRUE(OkShown());
    // A late answer pays nothing.
    menu->sceneObject().SendMessage("GetReward");
    // The reward handler was called directly after the wait had ended, so it has to look at the
    // waiting state before it pays.
    EXPECT_EQ(GameStatus::share().coins, 0);
}

TEST_F(MainSceneTest, NarrowScreensKeepTheWidthAndShowMoreHeight)
{
    // The expected sizes follow from the window. At 960 by 720 the width is held at 568, so the
    // height is 568 * 720 / 960 = 426 and the camera's half height 213. At 1280 by 720 the height
    // is held at 320, half of it 160, and the width of 568.9 is rounded up to 569.
    struct Case {
        int width;
        int height;
        float orthographicSize;
        engine::Vector2 background;
        bool fitsWidth;
    };
    // 1136 x 640 is a shade narrower than 16:9 (1.775): it fits the width, to the same 320 units.
    for (const Case& c : {Case{960, 720, 213, {568, 426}, true}, Case{1280, 720, 160, {569, 320}, false},
                          Case{1136, 640, 160, {568, 320}, true}}) {
        SCOPED_TRACE(c.width);
        // Made before `Open`, so that the scene finds this window size when it sets up its camera
        // and background.
        engine::HeadlessBackend backend(*gameEngine, engine::BackendOptions{.width = c.width, .height = c.height,
                                                                            .software = true, .audio = false});
        Open();
        EXPECT_NEAR(control->mainCam->orthographicSize, c.orthographicSize, 0.01f);
        EXPECT_NEAR(control->background->size.x, c.background.x, 0.01f);
        EXPECT_NEAR(control->background->size.y, c.background.y, 0.01f);
        // Exactly one of the two fits may be on: the width for narrow windows, the height for wide
        // ones.
        EXPECT_EQ(control->root->fitWidth, c.fitsWidth);
        EXPECT_EQ(control->root->fitHeight, !c.fitsWidth);
    }
}

TEST_F(MainSceneTest, TitleFadesInThenOutFromWhereALongFrameLeftIt)
{
    // Long frames: 0.15 a frame in, 0.3 out. The load takes effect at the start of the first one.
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kStartupScene));
    // This one step both loads the title scene and makes the first step of the fade, which is why
    // the count starts at 1.
    gameEngine->Step(300'000);
    auto* startup = engine::FindObject("Main Camera")->GetComponent<StartupCode>();
    ASSERT_NE(startup, nullptr);
    float highest = startup->alpha();
    int frames = 1;
    // The limit ends the loop if the title never gives way to the main scene.
    while (frames < 40) {
        gameEngine->Step(300'000);
        ++frames;
        if (engine::SceneManager::activeSceneName() == SceneBuilders::kMainScene) {
            break; // the title and its component are gone
        }
        // Keeps the highest alpha seen, since the turning point falls between two steps the test
        // does not know in advance.
        highest = std::max(highest, startup->alpha());
    }
    // Six steps of 0.15 give 0.9 and the seventh 1.05, so the fade turns round there without
    // cutting the value to 1. Going down by 0.3 it passes 0.75, 0.45 and 0.15 and drops below 0 on
    // the fourth step.
    EXPECT_NEAR(highest, 1.05f, 1e-4f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), SceneBuilders::kMainScene);
    EXPECT_EQ(frames, 7 + 4) << "seven steps in, from 1.05 four steps out, the last one loads";
}

TEST_F(MainSceneTest, FromTheTitleToABattleByInputAlone)
{
    // Without this the main scene would open on the control choice instead of the first menu.
    GameControl::share().SetHasInitialControlSelection(true);
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kStartupScene));
    Frames(1);
    int frames = 0;
    // Runs frame by frame until the title ends by itself. The limit of 400 frames, about 6.7 s,
    // keeps a stuck title from hanging the test.
    while (engine::SceneManager::activeSceneName() != SceneBuilders::kMainScene && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 150) << "about 3 s of title";
    // Gives the new scene two frames to start before its controller is looked up.
    Frames(2);
    control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
    ExpectOnly(control->firstMenu);
    Click(As<MainFirstMenu>(control->firstMenu)->startButton);
    ExpectOnly(control->landMenu);

    // A tap on the city of land 0 (region 15).
    engine::Camera* camera = engine::Camera::main();
    // The city is given in world units and a touch in window pixels, so the camera converts the
    // point.
    const engine::Vector3 city = camera->WorldToScreenPoint({191, -32, 0});
    // Began and Ended carry the same finger number, 3, and the same place, which makes them one
    // tap and not a drag or two fingers.
    gameEngine->input().TouchEvent(3, engine::TouchPhase::Began, {city.x, city.y});
    Frames(1);
    gameEngine->input().TouchEvent(3, engine::TouchPhase::Ended, {city.x, city.y});
    Frames(1);
    ExpectOnly(control->gameStageMenu);
    EXPECT_EQ(GameStatus::share().landIndex, 0);
    Click(As<MainStageMenu>(control->gameStageMenu)->stageButtons[0]->sceneObject().GetComponent<CCButton>());
    EXPECT_EQ(GameStatus::share().currentArea, 0);
    EXPECT_TRUE(GameControl::share().isResume());
    // The click has asked for the battle scene, and the change takes effect in a following frame.
    Frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), SceneBuilders::kGameScene);
}

} // namespace
} // namespace game

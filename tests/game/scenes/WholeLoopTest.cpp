#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "game/battle_scene/menu/ControlsCard.h"
#include "game/battle/BattleControl.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battle_scene/menu/GameCompleteMenu.h"
#include "game/battle_scene/menu/GameOptionMenu.h"
#include "game/core/CCButton.h"
#include "game/main_scene/MainFirstMenu.h"
#include "game/main_scene/MainMapLand.h"
#include "game/main_scene/MainMapLandSelectMenu.h"
#include "game/main_scene/MainSceneControl.h"
#include "game/main_scene/MainStageButton.h"
#include "game/main_scene/MainStageMenu.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneBuilders.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::SceneObject;

/// The whole game from a cold start, on a headless screen that draws every frame, played only through
/// the input a player gives: clicks where the buttons are drawn, a tap on the land map, keys in battle.
class WholeLoopTest : public testing::ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        ControlsCard::SetSeen(true); // the loop of a player who knows the controls
        backend = std::make_unique<engine::HeadlessBackend>(
            *gameEngine, engine::BackendOptions{.width = 1136, .height = 640, .audio = false});
        SceneBuilders::RegisterAll();
    }

    void TearDown() override
    {
        engine::Time::SetTimeScale(1);
        backend.reset();
        ProgressTest::TearDown();
    }

    void Frames(int count) { backend->Run(count); }

    /// Runs frames until `done` holds or `limit` frames have gone; the frames it took.
    int Until(const std::function<bool()>& done, int limit)
    {
        int frames = 0;
        while (!done() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    bool InScene(std::string_view name) const { return engine::SceneManager::activeSceneName() == name; }

    /// Presses and releases the mouse where the button is drawn. The button must be on screen and
    /// taking input: a click on a hidden or greyed button is a fault of the flow, not a way through it.
    void Click(const CCButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->sceneObject().activeInHierarchy()) << button->sceneObject().name() << " is hidden";
        ASSERT_TRUE(button->button && button->button->acceptsInput())
            << button->sceneObject().name() << " takes no input";
        const engine::UIRoot* root = engine::UIRoot::Of(button->sceneObject());
        ASSERT_NE(root, nullptr);
        const engine::Vector3 at = root->WorldToScreenPoint(button->sceneObject().transform().position());
        gameEngine->input().MouseMove({at.x, at.y});
        gameEngine->input().MouseButtonEvent(0, true);
        Frames(1);
        gameEngine->input().MouseButtonEvent(0, false);
        Frames(2);
    }

    const CCButton* ButtonNamed(const CCMenu* menu, std::string_view name) const
    {
        const SceneObject* object = menu ? menu->sceneObject().Find(name) : nullptr;
        return object ? object->GetComponent<CCButton>() : nullptr;
    }

    void Tap(KeyCode key)
    {
        gameEngine->input().KeyEvent(key, true);
        Frames(1);
        gameEngine->input().KeyEvent(key, false);
        Frames(1);
    }

    /// A finger on the city marker of `land` on the land map, lifted on the next frame.
    void TouchCity(int land)
    {
        const MainMapLand* map = Main().landMenu ? static_cast<MainMapLandSelectMenu*>(Main().landMenu)->land : nullptr;
        ASSERT_NE(map, nullptr);
        const engine::SpriteRenderer* city = map->citys.at(MainMapLand::landOrder.at(land));
        ASSERT_TRUE(city->sceneObject().activeInHierarchy());
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(city->sceneObject().transform().position());
        gameEngine->input().TouchEvent(1, engine::TouchPhase::Began, {at.x, at.y});
        Frames(1);
        gameEngine->input().TouchEvent(1, engine::TouchPhase::Ended, {at.x, at.y});
        Frames(2);
    }

    MainSceneControl& Main() const
    {
        SceneObject* object = engine::FindObject("Main Scene Control");
        MainSceneControl* control = object ? object->GetComponent<MainSceneControl>() : nullptr;
        EXPECT_NE(control, nullptr);
        return *control;
    }

    static bool Showing(const engine::Component* widget) { return widget && widget->sceneObject().activeInHierarchy(); }

    /// The level menu's button of `area`, for the land picked.
    MainStageButton& Area(int area) const
    {
        return *static_cast<MainStageMenu*>(Main().gameStageMenu)->stageButtons.at(area);
    }

    /// From the title, through the first menu's start button and a tap on the land's city, to its
    /// level menu.
    void OpenLevelMenu(int land)
    {
        ASSERT_TRUE(Showing(Main().firstMenu));
        Click(static_cast<MainFirstMenu*>(Main().firstMenu)->startButton);
        ASSERT_TRUE(Showing(Main().landMenu));
        TouchCity(land);
        ASSERT_TRUE(Showing(Main().gameStageMenu));
    }

    /// Plays the battle from its count-down to its end by keys: the player's tank is idle, and a
    /// radiation bomb from stock goes off every second once enemies are on the field.
    bool WinByRadiationBombs()
    {
        BattleControl* battle = BattleControl::share();
        if (!battle) {
            return false;
        }
        const int startFrames = Until([&] { return battle->isGameStart; }, 400);
        EXPECT_LT(startFrames, 400) << "the count-down never ended";
        for (int second = 0; second < 240 && !battle->isGameComplete() && !battle->isGameOver(); ++second) {
            Tap(GameScene::kRadiationKey);
            Until([&] { return battle->isGameComplete() || battle->isGameOver(); }, 58);
        }
        return battle->isGameComplete();
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
};

TEST_F(WholeLoopTest, AnAreaWonInBattleOpensTheNextOneOnTheLevelMenu)
{
    // The only help from outside: a stock of radiation bombs, as if bought in the coin shop earlier.
    GameStatus& status = GameStatus::share();
    status.radiation = 99;
    status.SaveBasicData();

    // A first start: the title, then the choice of pad, then the first menu.
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kStartupScene));
    const int title = Until([&] { return InScene(SceneBuilders::kMainScene); }, 600);
    EXPECT_GT(title, 120) << "the title fades in and out";
    ASSERT_TRUE(InScene(SceneBuilders::kMainScene));
    Frames(2);
    ASSERT_TRUE(Showing(Main().startupSelectMenu));
    Click(ButtonNamed(Main().startupSelectMenu, "OnClickSelectKeyPad"));
    ASSERT_TRUE(GameControl::share().hasInitialControlSelection());

    // Land 0: its first area is the one to play, the second is locked.
    OpenLevelMenu(0);
    EXPECT_TRUE(Area(0).currentMark->activeInHierarchy());
    EXPECT_EQ(Area(1).imageIndex(), MainStageButton::kLocked);
    Click(Area(0).sceneObject().GetComponent<CCButton>());
    Frames(2);
    ASSERT_TRUE(InScene(SceneBuilders::kGameScene));
    ASSERT_EQ(GameStatus::share().currentArea, 0);

    // The battle, won.
    ASSERT_TRUE(WinByRadiationBombs()) << "the battle was lost or never ended";
    GameSceneControl* battleScene = GameSceneControl::share();
    ASSERT_NE(battleScene, nullptr);
    auto* victory = static_cast<GameCompleteMenu*>(battleScene->gameCompleteMenu);
    Until([&] { return Showing(victory->nextButton); }, 60 * 8);
    ASSERT_TRUE(Showing(victory->nextButton)) << "the victory menu never offered the next area";

    // The next area starts; from its pause menu the player goes back to the main menu.
    Click(victory->nextButton);
    Frames(2);
    ASSERT_TRUE(InScene(SceneBuilders::kGameScene));
    EXPECT_EQ(GameStatus::share().currentArea, 1);
    const BattleControl* next = BattleControl::share();
    ASSERT_NE(next, nullptr);
    Until([&] { return next->isGameStart; }, 400);
    Frames(5);
    Tap(GameScene::kEscKey);
    GameSceneControl* pausedScene = GameSceneControl::share();
    ASSERT_TRUE(Showing(pausedScene->optionMenu)) << "Esc opens the pause menu";
    Click(static_cast<GameOptionMenu*>(pausedScene->optionMenu)->mainMenuButton);
    ASSERT_TRUE(Showing(pausedScene->quitMenu));
    Click(ButtonNamed(pausedScene->quitMenu, "Yes"));
    Until([&] { return InScene(SceneBuilders::kMainScene); }, 10);
    ASSERT_TRUE(InScene(SceneBuilders::kMainScene));
    Frames(2);

    // Back in the main scene: the first menu (the choice is not asked again), land 0 shows its
    // progress on the map, and its level menu has area 0 won with its stars and area 1 open and marked.
    ASSERT_TRUE(Showing(Main().firstMenu));
    Click(static_cast<MainFirstMenu*>(Main().firstMenu)->startButton);
    const MainMapLand* map = static_cast<MainMapLandSelectMenu*>(Main().landMenu)->land;
    const int percentage = status.LoadLandCompletePercentage(0, GameControl::share().difficulty());
    EXPECT_GT(percentage, 0);
    EXPECT_EQ(map->labels.at(MainMapLand::landOrder[0])->text, MainMapLand::PercentageText(percentage));
    TouchCity(0);
    ASSERT_TRUE(Showing(Main().gameStageMenu));
    EXPECT_GE(Area(0).imageIndex(), 1) << "stars of the won area";
    EXPECT_LE(Area(0).imageIndex(), 3);
    EXPECT_FALSE(Area(0).currentMark->activeInHierarchy());
    EXPECT_TRUE(Area(1).currentMark->activeInHierarchy()) << "the next area carries the marker";
    EXPECT_NE(Area(1).imageIndex(), MainStageButton::kLocked);
    EXPECT_TRUE(Area(1).sceneObject().GetComponent<CCButton>()->button->acceptsInput());
    EXPECT_EQ(Area(2).imageIndex(), MainStageButton::kLocked);

    // And the next area is playable from there.
    Click(Area(1).sceneObject().GetComponent<CCButton>());
    Frames(2);
    EXPECT_TRUE(InScene(SceneBuilders::kGameScene));
    EXPECT_EQ(GameStatus::share().currentArea, 1);
}

} // namespace
} // namespace game

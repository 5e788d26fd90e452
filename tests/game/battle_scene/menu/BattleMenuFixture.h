#pragma once
// A battle scene's menus on a 1136 x 640 screen with fresh settings and progress, a stand-in scene
// controller that writes down the messages it hears, the scenes the menus may load, and mouse clicks
// on widgets.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/core/MenuFactory.h"
#include "game/device/DeviceCallManager.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/progress/ProgressTestSupport.h"

namespace game::testing {

/// Hears the battle scene's named messages.
class ControllerProbe : public engine::Component {
public:
    // Messages are kept in order of arrival, repeats included, so a test can check both the
    // sequence and a message sent twice.
    std::vector<std::string> heard;
    ControllerProbe()
    {
        On("BackFromOptionMenu", &ControllerProbe::BackFromOptionMenu);
        On("LoadQuitGameMenu", &ControllerProbe::LoadQuitGameMenu);
        On("BackFromQuitGameMenu", &ControllerProbe::BackFromQuitGameMenu);
        On("QuitGame", &ControllerProbe::QuitGame);
    }
    void BackFromOptionMenu() { heard.emplace_back("BackFromOptionMenu"); }
    void LoadQuitGameMenu() { heard.emplace_back("LoadQuitGameMenu"); }
    void BackFromQuitGameMenu() { heard.emplace_back("BackFromQuitGameMenu"); }
    void QuitGame() { heard.emplace_back("QuitGame"); }
};

class BattleMenuTest : public ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        engine::UIScreen::Simulate({1136, 640});
        runner = std::make_unique<engine::HeadlessRunner>(*gameEngine);
        // Shared with the scene loaders registered below: each keeps its own hold on the list, so
        // it stays valid for as long as a loader does.
        loadedScenes = std::make_shared<std::vector<std::string>>();
        for (const char* scene : {"GameScene", "MainScene"}) {
            // The loader only writes down the scene's name and builds nothing, so the menus under
            // test stay in place after a load.
            engine::SceneManager::Register(scene, [scenes = loadedScenes, scene] { scenes->emplace_back(scene); });
        }
        control = &GameControl::share();
        status = &GameStatus::share();
        DeviceCallManager::share();
        rootObject = engine::CreateObject("UI Root");
        rootObject->AddComponent<engine::UIRoot>();
        controller = engine::CreateObject("GameScene Control")->AddComponent<ControllerProbe>();
    }

    void TearDown() override
    {
        // The runner was made from the engine, so it goes before the base class tears down.
        runner.reset();
        engine::UIScreen::StopSimulating();
        // The language is set through a static call and not held by the fixture, so a test that
        // switches it would otherwise affect the next one.
        engine::Localization::SetLanguage(engine::Localization::kEnglish);
        ProgressTest::TearDown();
    }

    /// Clicks the middle of a widget with the mouse (one UI pixel is one screen pixel here).
    void Click(const engine::UIWidget& widget)
    {
        const engine::UIRoot* root = engine::UIRoot::Of(widget.sceneObject());
        // A failed ASSERT leaves only this function, so the calling test goes on without the
        // click.
        ASSERT_NE(root, nullptr);
        const engine::Vector3 world = widget.sceneObject().transform().position();
        const engine::Vector3 screen = root->WorldToScreenPoint(world);
        gameEngine->input().MouseMove({screen.x, screen.y});
        gameEngine->input().MouseButtonEvent(0, true);
        // The press gets a frame of its own, so the release comes in a later one and the two are
        // seen as a click.
        runner->Run(1);
        gameEngine->input().MouseButtonEvent(0, false);
        runner->Run(1);
    }

    /// A key pressed and let go, as a keyboard player (or the pad's mapped button) gives it.
    void Tap(engine::KeyCode key)
    {
        gameEngine->input().PressKey(key);
        runner->Run(1);
        gameEngine->input().ReleaseKey(key);
        runner->Run(1);
    }

    // Looks at the whole chain of parents, so a widget that is switched on inside a hidden menu
    // counts as not shown.
    static bool Shown(const engine::Component& component) { return component.sceneObject().activeInHierarchy(); }

    MenuFactory kit{nullptr};
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::shared_ptr<std::vector<std::string>> loadedScenes;
    GameControl* control = nullptr;
    GameStatus* status = nullptr;
    engine::SceneObject* rootObject = nullptr;
    ControllerProbe* controller = nullptr;
};

} // namespace game::testing

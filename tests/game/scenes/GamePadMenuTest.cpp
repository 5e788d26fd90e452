// A game pad reaches every menu through the window, as a player's would: SDL's virtual pad pressed and
// released, the window turning its d-pad, A, B and Start into the game's keys, the menus answering.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/SdlBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "game/battle_scene/menu/ControlsCard.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/ControlButton.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/core/CCButton.h"
#include "game/core/CCMenu.h"
#include "game/main_scene/MainFirstMenu.h"
#include "game/main_scene/MainSceneControl.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

class GamePadMenuTest : public testing::ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        // The offscreen window never has the keyboard's focus, and SDL keeps a pad's presses from a game
        // without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        backend = std::make_unique<engine::SdlBackend>(
            *gameEngine, engine::BackendOptions{.width = 1136, .height = 640, .software = true, .audio = false,
                                                .vSyncCount = 0, .targetFrameRate = 60});
        ASSERT_TRUE(backend->ok());
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Pretend Pad";
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        Frames(2); // the window hears of the pad and opens it as a game controller
        SceneBuilders::RegisterAll();
        ControlsCard::SetSeen(true); // a player who knows the controls
    }

    void TearDown() override
    {
        engine::Time::SetTimeScale(1);
        if (pad) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
            SDL_JoystickClose(pad);
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                    SDL_JoystickDetachVirtual(i);
                }
            }
        }
        backend.reset();
        ProgressTest::TearDown();
    }

    void Frames(int count) { backend->Run(count); }

    /// Down for a frame, then up.
    void Press(SDL_GameControllerButton button)
    {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        Frames(1);
        SDL_JoystickSetVirtualButton(pad, button, 0);
        Frames(1);
    }

    std::unique_ptr<engine::SdlBackend> backend;
    SDL_Joystick* pad = nullptr;
};

TEST_F(GamePadMenuTest, TheDpadMovesTheFocusAPressesAndBGoesBack)
{
    GameControl::share().SetHasInitialControlSelection(true);
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kMainScene));
    Frames(2);
    auto* control = engine::FindObject("Main Scene Control")->GetComponent<MainSceneControl>();
    ASSERT_NE(control, nullptr);
    auto* first = dynamic_cast<MainFirstMenu*>(control->firstMenu);
    ASSERT_EQ(control->currentMenu, first);
    EXPECT_EQ(first->focused(), first->startButton->button);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_NE(first->focused(), first->startButton->button) << "down leaves Start for the row below";
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(first->focused(), first->startButton->button);
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(control->currentMenu, control->landMenu);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(control->currentMenu, control->firstMenu);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(control->currentMenu, control->quitMenu);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(control->currentMenu, control->firstMenu);
}

TEST_F(GamePadMenuTest, InABattleStartPausesAndThePadWorksThePauseMenu)
{
    GameStatus::share().playerLife = 3;
    engine::SceneManager::LoadScene(std::string(SceneBuilders::kGameScene));
    Frames(2);
    GameSceneControl* scene = GameSceneControl::share();
    ASSERT_NE(scene, nullptr);
    // The window's frames last as long as they really take (within one run of frames): the count-down
    // runs on the clock.
    const Uint64 until = SDL_GetTicks64() + 10'000;
    while (!scene->uiControl->escButton->canPress && SDL_GetTicks64() < until) {
        Frames(30);
    }
    ASSERT_TRUE(scene->uiControl->escButton->canPress) << "the battle never began";
    ASSERT_FALSE(scene->optionMenu->sceneObject().activeInHierarchy());
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(scene->optionMenu->sceneObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The focus starts on Return and walks up the pause menu; B resumes the battle.
    engine::UIButton* before = scene->optionMenu->focused();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->sceneObject().name(), "Return");
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_NE(scene->optionMenu->focused(), before);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(scene->optionMenu->sceneObject().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

} // namespace
} // namespace game

#pragma once
// A game pad on a 1136 x 640 screen (one UI pixel is one screen pixel, the UI's origin at the screen's
// centre) with fresh settings: four direction buttons, fire, and a joystick of radius 140 at the centre.
#include <array>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"
#include "game/battle_scene/JoyStick.h"
#include "game/battle_scene/PlayerInputControl.h"
#include "game/battle_scene/TankControlButton.h"
#include "game/progress/GameControl.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game::testing {

class PadTest : public ProgressTest {
protected:
    static constexpr engine::Vector2 kCentre{568, 320};

    void SetUp() override
    {
        ProgressTest::SetUp();
        engine::UIScreen::Simulate({1136, 640});
        rootObject = engine::CreateObject("UI Root");
        root = rootObject->AddComponent<engine::UIRoot>();
    }

    void TearDown() override
    {
        engine::UIScreen::StopSimulating();
        ProgressTest::TearDown();
    }

    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            gameEngine->Step(16'667);
        }
    }

    /// The joystick's base, knob, pointer and rim marker, with its toolkit button bound as the scene binds it.
    JoyStick* MakeJoystick(engine::SceneObject* parent)
    {
        engine::SceneObject* base = engine::CreateObject("JoyStick", parent);
        base->AddComponent<engine::UISprite>()->size = {280, 280};
        auto* joystick = base->AddComponent<JoyStick>();
        auto* touch = base->AddComponent<engine::UIButton>();
        touch->onPress = [joystick] { joystick->OnJoyStickTouched(); };
        touch->onRelease = [joystick] { joystick->OnJoyStickReleased(); };
        engine::SceneObject* rim = engine::CreateObject("Rim", base);
        rim->transform().SetLocalPosition({JoyStick::kBaseRadius, 0, 0});
        joystick->testPoint = &rim->transform();
        joystick->pointer = &engine::CreateObject("Pointer", base)->transform();
        joystick->headPointer = &engine::CreateObject("Knob", base)->transform();
        joystick->uiCam = root;
        return joystick;
    }

    /// A pad of `playerIndex`, steering by the joystick when the settings say so (pad 0).
    PlayerInputControl* MakePad(int playerIndex, bool joystickSetting = false)
    {
        GameControl::share().SetIsJoystick(joystickSetting);
        engine::SceneObject* object = engine::CreateObject("Pad", rootObject);
        object->SetActive(false); // set up first, as a template's build is
        auto* pad = object->AddComponent<PlayerInputControl>();
        pad->playerIndex = playerIndex;
        pad->keyPad = engine::CreateObject("KeyPad", object);
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject* holder = engine::CreateObject("Button", i < 4 ? pad->keyPad : object);
            auto* button = holder->AddComponent<TankControlButton>();
            button->index = i;
            button->manager = pad;
            button->image = holder->AddComponent<engine::UISprite>();
            button->normalImage = "normal";
            button->pressedImage = "pressed";
            if (i < 4) {
                pad->buttons[static_cast<size_t>(i)] = button;
            } else {
                pad->fireButton = button;
            }
        }
        if (playerIndex == 0) {
            pad->joystick = MakeJoystick(object);
        }
        object->SetActive(true);
        return pad;
    }

    void Key(engine::KeyCode key, bool down)
    {
        gameEngine->input().KeyEvent(key, down);
        Frames();
    }

    engine::SceneObject* rootObject = nullptr;
    engine::UIRoot* root = nullptr;
};

} // namespace game::testing

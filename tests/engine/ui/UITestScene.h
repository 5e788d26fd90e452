#pragma once
// A small UI scene for tests: an engine, a UI root on a simulated screen, and helpers to build widgets
// and feed input one frame at a time.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"

namespace uitest {

/// What the world below the UI sees of a touch or the mouse in its Update, after the UI dispatched.
class WorldProbe : public engine::Component {
public:
    int fingerId = 1;
    std::vector<bool> touchClaimed; ///< one entry per frame in which the finger was in the list
    std::vector<bool> mouseClaimed; ///< one entry per frame in which the primary button was down or came up

    void Update() override
    {
        for (const engine::Touch& touch : engine::Input::touches()) {
            if (touch.fingerId == fingerId) {
                touchClaimed.push_back(engine::Input::IsTouchClaimed(fingerId));
            }
        }
        if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)) {
            mouseClaimed.push_back(engine::Input::IsMouseClaimed());
        }
    }
};

/// Counts a button's events.
struct EventCount {
    int press = 0;
    int release = 0;
    int click = 0;

    void Bind(engine::UIButton& button)
    {
        button.onPress = [this] { ++press; };
        button.onRelease = [this] { ++release; };
        button.onClick = [this] { ++click; };
    }
};

class UIScene : public ::testing::Test {
protected:
    static constexpr int64_t kFrameUs = 16'667;

    void SetUp() override
    {
        engine::UIScreen::Simulate({1136, 640});
        rootObject = engine::CreateObject("UI Root");
        root = rootObject->AddComponent<engine::UIRoot>();
        probe = engine::CreateObject("World")->AddComponent<WorldProbe>();
    }

    void TearDown() override
    {
        engine::UIScreen::StopSimulating();
        engine::Localization::SetLanguage(engine::Localization::kEnglish);
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrameUs);
        }
    }

    /// A button showing a `size` sprite widget, centred at `position` (UI pixels) under `parent`.
    engine::UIButton* MakeButton(const char* name, engine::Vector2 position, engine::Vector2 size, int depth = 0,
                                 engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject* object = engine::CreateObject(name, parent ? parent : rootObject);
        object->transform().SetLocalPosition({position.x, position.y, 0});
        auto* image = object->AddComponent<engine::UISprite>();
        image->size = size;
        image->depth = depth;
        return object->AddComponent<engine::UIButton>();
    }

    void Touch(engine::TouchPhase phase, engine::Vector2 screen, int finger = 1)
    {
        engine.input().TouchEvent(finger, phase, screen);
        Step();
    }

    void Click(engine::Vector2 screen)
    {
        engine.input().MouseMove(screen);
        engine.input().MouseButtonEvent(0, true);
        Step();
        engine.input().MouseButtonEvent(0, false);
        Step();
    }

    engine::Engine engine;
    engine::SceneObject* rootObject = nullptr;
    engine::UIRoot* root = nullptr;
    WorldProbe* probe = nullptr;
};

} // namespace uitest

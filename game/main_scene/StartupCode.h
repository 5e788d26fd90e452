#pragma once
// The startup scene's component: fits the UI to the screen, fades the title in and out, then opens the
// main scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Camera;
class UIRoot;
class UISprite;
} // namespace engine

namespace game {

class GameControl;
class GameStatus;

class StartupCode : public engine::Component {
public:
    /// Screens narrower than this (width / height) keep the design's width instead of its height.
    static constexpr float kWideAspect = 1.7777778f;

    // Lifecycle
    void Start() override;
    /// The title follows the screen's shape while it shows.
    void OnScreenResize() override { FitScreen(); }

    // Title
    /// Fades `currentTitle` in over about 2 s and out over about 1 s, one step after each drawn frame,
    /// then loads "MainScene".
    engine::Sequence ShowTitle();
    /// The title's alpha now.
    float alpha() const { return alpha_; }

    // Set up with the scene
    engine::UIRoot* root = nullptr;
    engine::Camera* mainCam = nullptr;
    std::vector<engine::UISprite*> title;
    engine::UISprite* currentTitle = nullptr;
    GameControl* control = nullptr;
    GameStatus* status = nullptr;

private:
    void FitScreen();

    float alpha_ = 0;
};

} // namespace game

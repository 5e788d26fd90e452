#pragma once
// The main scene's controller: fits the camera, backdrop and UI to the screen, opens the first menu and
// switches menus when a menu asks by name. At most one menu is shown at a time: `currentMenu`.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Camera;
class SceneObject;
class SpriteRenderer;
class UIRoot;
} // namespace engine

namespace game {

class CCMenu;
class DeviceCallManager;
class GameControl;
class GameStatus;

class MainSceneControl : public engine::Component {
public:
    /// Screens narrower than this (width / height) keep the design's width and show more height.
    static constexpr float kWideAspect = 1.7777778f;

    MainSceneControl();

    // Lifecycle
    /// Fits the camera, the UI and the backdrop to the screen (before the first frame).
    void Awake() override;
    /// Opens the control-type choice on the very first start, the first menu otherwise.
    void Start() override;
    /// The screen changed shape: the camera, the UI's fit and the backdrop follow it.
    void OnScreenResize() override { FitScreen(); }

    // Menus
    void ChangeMenu(CCMenu* nextMenu);
    /// Shows the title of the current language only.
    void ConfigTitle();
    void LoadRewardAd();

    // Named messages of the menus
    void ShowMapLandSelectMenu();
    void BackMapLandSelectMenu();
    void ShowGameStageMenu();
    void BackFromGameStageMenu();
    void ShowUseCoinMenu();
    void BackFromUseCoinMenu();
    void ShowFreeCoinMenu();
    void BackFromFreeCoinMenu();
    void ShowOptionMenu();
    void BackFromOptionMenu();
    void ShowLanguageMenu();
    void BackFromLanguageMenu();
    void ShowQuitMenu();
    void BackFromQuitMenu();
    void BackFromStartupSelectMenu();

    // Set up with the scene
    engine::UIRoot* root = nullptr;
    engine::Camera* mainCam = nullptr;
    engine::SpriteRenderer* background = nullptr;
    CCMenu* firstMenu = nullptr;
    CCMenu* gameStageMenu = nullptr;
    CCMenu* optionMenu = nullptr;
    CCMenu* languageMenu = nullptr;
    CCMenu* useCoinMenu = nullptr;
    CCMenu* quitMenu = nullptr;
    CCMenu* freeCoinMenu = nullptr;
    CCMenu* startupSelectMenu = nullptr;
    CCMenu* landMenu = nullptr;
    std::array<engine::SceneObject*, 3> title{};
    CCMenu* currentMenu = nullptr;
    GameControl* control = nullptr;
    GameStatus* status = nullptr;
    DeviceCallManager* device = nullptr;

private:
    engine::Sequence LoadRewardAdSequence();
    void FitScreen();
};

} // namespace game

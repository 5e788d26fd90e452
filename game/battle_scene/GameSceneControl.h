#pragma once
// The controller of the battle scene. It loads the map of the campaign position, fits the camera and the
// background to the screen, makes the players' game pads, builds the battle and counts down, then hands
// the battle to the battle controller. Afterwards it is the hub of the scene's menus: it pauses and
// resumes around the option and capture menus, shows the result, and leaves for the main scene when the
// player quits. It saves the progress when the game goes to the background or closes.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "game/battle/BattleScene.h"
#include "game/core/MapData.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
class UIRoot;
} // namespace engine

namespace game {

class BattleControl;
class BattleUIControl;
class CCMenu;
class GameControl;
class GameStatus;
class PlayerInputControl;
class TankInputControl;
class BattleMusic;

class GameSceneControl : public engine::Component, public BattleScene {
public:
    /// A screen narrower than this (width / height) fits the UI to its width.
    static constexpr float kWideAspect = 1.7777778f;
    /// The board's height that the UI's design is laid out around, UI pixels at 16:9.
    static constexpr float kDesignBoard = 320;
    /// The board sits this far right of the screen's centre, in the same units as kDesignBoard.
    static constexpr float kBoardShift = 36;
    /// Seconds of the ready count-down; play begins after it.
    static constexpr float kStartupSeconds = 4;

    /// The running controller, or null.
    static GameSceneControl* share() { return _share; }

    /// Where a battle on a board the player built goes back to.
    static constexpr const char* kConstructionScene = "ConstructionScene";

    GameSceneControl();

    // Set up with the scene
    engine::UIRoot* root = nullptr;
    engine::Camera* mainCam = nullptr;
    engine::UIRoot* uiCam = nullptr;
    engine::SpriteRenderer* background = nullptr;
    /// The floor under the board (plain ground has no picture), a unit square scaled to the board.
    engine::Transform* boardFloor = nullptr;
    BattleControl* battleControl = nullptr;
    BattleUIControl* uiControl = nullptr;
    BattleMusic* music = nullptr;
    CCMenu* startupMenu = nullptr;
    CCMenu* optionMenu = nullptr;
    CCMenu* captureMenu = nullptr;
    CCMenu* quitMenu = nullptr;
    CCMenu* gameCompleteMenu = nullptr;
    CCMenu* gameOverMenu = nullptr;
    /// The controls card of a new player's first battle, or null.
    CCMenu* controlsCard = nullptr;
    /// [0] the single player's pad, [1] the first of two players, [2] the second.
    std::array<engine::Template, 3> playerInputTemplate;

    // State
    CCMenu* currentMenu = nullptr;
    GameControl* control = nullptr;
    GameStatus* status = nullptr;
    MapData mapData;
    PlayerInputControl* mainPlayer = nullptr;
    PlayerInputControl* helperPlayer = nullptr;
    /// False when not even the first map could be loaded: the scene goes back to the main scene.
    bool hasMap() const { return _hasMap; }
    /// The one battle menu open (the controls card, option, quit, capture or a result), or null. The battle runs only while
    /// none is: every menu opens and closes through the rule kept here.
    CCMenu* openMenu() const { return _openMenu; }

    // Called by the heads-up display
    void LoadOptionMenu();
    void LoadCaptureMenu();
    // Called by the battle
    void LoadGameCompletedMenu() override;
    void LoadGameOverMenu() override;

    // Named messages of the menus
    void BackFromOptionMenu();
    void LoadQuitGameMenu();
    void BackFromQuitGameMenu();
    void QuitGame();
    void BackFromCaptureMenu();
    void BackFromControlsCard();

    // Other operations
    void ChangeMenu(CCMenu* nextMenu);
    PlayerInputControl* CreateGamePad(int index);
    void SendShowHotKeyMessage(bool isShow);
    void HiddenControl();
    engine::Sequence StartupSequence();
    /// Runs the start-up jobs, one a frame, while the count-down is on screen.
    engine::Sequence WarmUp();
    /// Runs up to `count` of the start-up jobs still to run.
    void RunStartupJobs(size_t count);

    /// The main camera's half height for a board of `boardHeight` on a screen of `aspect`, and whether
    /// the UI then fits the screen's width.
    static float FitCamera(float boardHeight, float aspect, bool& fitWidth);

    // Lifecycle
    void Awake() override;
    void Start() override;
    /// The screen changed shape mid-battle: the camera, the UI's fit and the backdrop follow it.
    void OnScreenResize() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool LoadMap();
    void FitScreen();
    void CreateGamePads();
    /// Opens `menu` and stops the battle; false, with nothing changed, while another menu is open.
    bool PauseFor(CCMenu* menu);
    /// Closes `menu` and lets the battle run, when it is the open menu; ignored otherwise.
    void Resume(CCMenu* menu);
    /// Puts `to` in the place of `from` when `from` is the open menu; the battle stays stopped.
    void SwapMenu(CCMenu* from, CCMenu* to);
    void ShowResult(CCMenu* menu);
    void BackToMainScene();
    void EndBuiltBattle(bool victory);
    engine::Sequence BackToConstruction(bool victory);
    /// The drivers of the two human tanks: the pads, or the computer on autoplay.
    TankInputControl* DriverFor(PlayerInputControl* pad);
    void WireAutoPlay(TankInputControl* driver, bool isMainPlayer);

    static inline GameSceneControl* _share = nullptr;
    bool _hasMap = false;
    /// What the battle needs only once it runs (its music, the pools' objects, the result menus' texts),
    /// made in the frames after the one that builds it, so no frame of the scene's start is long.
    std::vector<std::function<void()>> _startupJobs;
    size_t _nextStartupJob = 0;
    bool isPlaying = false;
    CCMenu* _openMenu = nullptr;
    /// The window was left before play began and the player is not back: play begins paused.
    bool _leftBeforePlay = false;
};

} // namespace game

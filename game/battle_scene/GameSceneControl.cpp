#include "game/battle_scene/GameSceneControl.h"

#include <cmath>
#include <string>

#include "engine/backend/Screen.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceAwaiters.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRoot.h"
#include "game/battle/AutoPlayInputControl.h"
#include "game/battle/BattleBuilder.h"
#include "game/battle/BattleControl.h"
#include "game/battle/TankControl.h"
#include "game/battle_scene/BattleMusic.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/ControlButton.h"
#include "game/battle_scene/JoyStick.h"
#include "game/battle_scene/PlayerInputControl.h"
#include "game/battle_scene/menu/ControlsCard.h"
#include "game/battlefield/BufferManager.h"
#include "game/battlefield/MapDisplay.h"
#include "game/core/CCMenu.h"
#include "game/core/GameIdentity.h"
#include "game/core/GameLog.h"
#include "game/core/UIShift.h"
#include "game/device/DeviceCallManager.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

constexpr const char* kMainScene = "MainScene";

} // namespace

GameSceneControl::GameSceneControl()
{
    On("BackFromOptionMenu", &GameSceneControl::BackFromOptionMenu);
    On("LoadQuitGameMenu", &GameSceneControl::LoadQuitGameMenu);
    On("BackFromQuitGameMenu", &GameSceneControl::BackFromQuitGameMenu);
    On("QuitGame", &GameSceneControl::QuitGame);
    On("BackFromCaptureMenu", &GameSceneControl::BackFromCaptureMenu);
    On("BackFromControlsCard", &GameSceneControl::BackFromControlsCard);
}

// ---------------------------------------------------------------------------------------------------------
// Set-up

void GameSceneControl::Awake()
{
    _share = this;
    UIShift::Detect(false);
    control = &GameControl::share();
    status = &GameStatus::share();
    _hasMap = LoadMap();
    // Without a map nothing else is set up, and _hasMap keeps Start from launching the startup
    // sequence while the scene change is on its way.
    if (!_hasMap) {
        BackToMainScene();
        return;
    }
    // The board takes the map's size before FitScreen measures it for the camera, floor and
    // background.
    if (battleControl && battleControl->map) {
        battleControl->map->AdjustBoard(mapData.boardSize);
    }
    FitScreen();
    CreateGamePads();
    // Sent after the pads exist: they are children of the UI root, so the broadcast reaches them
    // too.
    SendShowHotKeyMessage(ControlButton::HotKeysShown());
}

bool GameSceneControl::LoadMap()
{
    if (const auto& ownMap = CampaignProgress::current().map) {
        mapData = *ownMap;
        return true;
    }
    const int index = status->currentLand * 10 + status->currentArea;
    if (auto found = MapData::Load(index, status->currentLevel)) {
        mapData = std::move(*found);
        return true;
    }
    // The position is put back to the first battle; the next save stores it.
    GameLog::Print("no map for land " + std::to_string(status->currentLand) + ", area " +
                   std::to_string(status->currentArea) + ", level " + std::to_string(status->currentLevel) +
                   "; playing the first map");
    status->currentLand = 0;
    status->currentArea = 0;
    status->currentLevel = 0;
    if (auto first = MapData::Load(0, 0)) {
        mapData = std::move(*first);
        return true;
    }
    GameLog::Print("not even the first map could be loaded; back to the main scene");
    return false;
}

float GameSceneControl::FitCamera(float boardHeight, float aspect, bool& fitWidth)
{
    float height = boardHeight;
    fitWidth = aspect < kWideAspect;
    if (fitWidth) {
        // The UI keeps its whole width; the board shows as large as it does at 16:9 against that width.
        const float scale = boardHeight / kDesignBoard;
        height = scale * (GameIdentity::kDesignSize.x / aspect) * 0.5f;
    }
    return height * 0.5f;
}

void GameSceneControl::FitScreen()
{
    if (!mainCam || !battleControl || !battleControl->map) {
        return;
    }
    MapDisplay* map = battleControl->map;
    bool fitWidth = false;
    mainCam->orthographicSize = FitCamera(map->boardHeight, mainCam->aspect(), fitWidth);
    if (root) {
        root->FitBy(fitWidth); // both ways: a window back from 4:3 to a wide shape fits the height again
    }
    const float scale = map->boardHeight / kDesignBoard;
    map->transform().SetPosition({scale * kBoardShift, 0, 0});
    if (boardFloor) {
        boardFloor->SetLocalScale({map->boardHeight, map->boardHeight, 1});
    }
    if (background) {
        const float height = mainCam->orthographicSize * 2;
        const float screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
        background->size = {std::ceil(height * static_cast<float>(engine::Screen::width()) / screenHeight), height};
    }
}

void GameSceneControl::OnScreenResize()
{
    if (_hasMap) {
        FitScreen();
    }
}

// Index 0 is the one-player pad, 1 and 2 are the pads of the first and second player. The result
// may be null, and callers have to allow for that.
PlayerInputControl* GameSceneControl::CreateGamePad(int index)
{
    const engine::Template& padTemplate = playerInputTemplate[static_cast<size_t>(index)];
    if (!padTemplate || !root) {
        GameLog::Print("the battle scene has no game pad " + std::to_string(index));
        return nullptr;
    }
    engine::SceneObject* pad = engine::Instantiate(padTemplate, &root->sceneObject());
    // Scale and position are reset relative to the UI root, so values stored in the template do
    // not displace the pad.
    pad->transform().SetLocalScale({1, 1, 1});
    pad->transform().SetLocalPosition({0, 0, 0});
    return pad->GetComponent<PlayerInputControl>();
}

void GameSceneControl::CreateGamePads()
{
    if (control->IsTwoPlayMode()) {
        mainPlayer = CreateGamePad(1);
        helperPlayer = CreateGamePad(2);
        return;
    }
    mainPlayer = CreateGamePad(0);
    if (mainPlayer && mainPlayer->joystick) {
        mainPlayer->joystick->uiCam = uiCam;
    }
}

void GameSceneControl::SendShowHotKeyMessage(bool isShow)
{
    if (root) {
        root->sceneObject().BroadcastMessage("ShowHotKeyLabel", isShow);
    }
}

void GameSceneControl::HiddenControl()
{
    for (PlayerInputControl* pad : {mainPlayer, helperPlayer}) {
        if (pad) {
            pad->sceneObject().SetActive(false);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// The start

void GameSceneControl::Start()
{
    if (_hasMap) {
        StartSequence(StartupSequence());
    }
}

TankInputControl* GameSceneControl::DriverFor(PlayerInputControl* pad)
{
    if (!CampaignProgress::current().autoplay) {
        return pad;
    }
    engine::SceneObject* pilot = engine::CreateObject("Auto Pilot", &sceneObject());
    return pilot->AddComponent<AutoPlayInputControl>();
}

// Does nothing for a human pad, as the cast then yields null. The tank pointer is copied once, so
// this has to come after ConfigHumanPlayer has set up that tank.
void GameSceneControl::WireAutoPlay(TankInputControl* driver, bool isMainPlayer)
{
    if (auto* pilot = dynamic_cast<AutoPlayInputControl*>(driver)) {
        pilot->battle = battleControl;
        pilot->tankControl = isMainPlayer ? battleControl->mainTank : battleControl->helperTank;
    }
}

engine::Sequence GameSceneControl::StartupSequence()
{
    co_await engine::WaitForEndOfFrame{};
    if (!battleControl || !battleControl->CreateBattle(mapData)) {
        GameLog::Print("the battle could not be built from its map; back to the main scene");
        BackToMainScene();
        co_return;
    }
    TankInputControl* mainDriver = DriverFor(mainPlayer);
    battleControl->ConfigHumanPlayer(true, mainDriver);
    WireAutoPlay(mainDriver, true);
    if (control->IsTwoPlayMode()) {
        TankInputControl* secondDriver = DriverFor(helperPlayer);
        battleControl->ConfigHumanPlayer(false, secondDriver);
        WireAutoPlay(secondDriver, false);
    } else {
        battleControl->ConfigComputerTankPlayer(false);
    }
    for (int i = 0; i < status->numberOfEnemy(); ++i) {
        battleControl->ConfigComputerTankPlayer(true);
    }
    // Each made in a frame of its own from the next on; whatever a result or play needs earlier is made
    // when it is needed (a result menu prepares itself as it shows, the pool makes what it lacks).
    _startupJobs = {
        [this] {
            if (music) {
                music->Begin();
            }
        },
        [this] {
            if (BufferManager* pool = BufferManager::share()) {
                BattleBuilder::PrefillPool(*pool, *battleControl);
            }
        },
    };
    for (CCMenu* result : {gameCompleteMenu, gameOverMenu}) {
        if (result) {
            _startupJobs.emplace_back([result] { result->Prepare(); }); // the deciding frame has its texts
        }
    }
    _nextStartupJob = 0;
    StartSequence(WarmUp());
    // A new player's first battle waits under the controls card until anything is pressed.
    if (ControlsCard::IsDue() && PauseFor(controlsCard)) {
        while (_openMenu == controlsCard) {
            co_await engine::WaitForEndOfFrame{};
        }
    }
    if (startupMenu) {
        startupMenu->Show();
    }
    co_await engine::WaitForSeconds{kStartupSeconds};

    if (startupMenu) {
        startupMenu->Hidden();
    }
    co_await engine::WaitForEndOfFrame{};
    // Warm before play, however short the count-down was.
    RunStartupJobs(_startupJobs.size());
    battleControl->isGameStart = true;
    co_await engine::WaitForEndOfFrame{};
    if (uiControl) {
        uiControl->GameStart();
    }
    isPlaying = true;
    if (_leftBeforePlay) {
        _leftBeforePlay = false;
        PauseFor(optionMenu);
    }
}

engine::Sequence GameSceneControl::WarmUp()
{
    while (_nextStartupJob < _startupJobs.size()) {
        co_await engine::WaitForEndOfFrame{};
        RunStartupJobs(1);
    }
}

void GameSceneControl::RunStartupJobs(size_t count)
{
    for (; count > 0 && _nextStartupJob < _startupJobs.size(); --count) {
        // Moved out first: a job may end the scene.
        const std::function<void()> job = std::move(_startupJobs[_nextStartupJob++]);
        job();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pause and resume

bool GameSceneControl::PauseFor(CCMenu* menu)
{
    // One battle menu at a time: a capture that ends under the pause menu, or a pause asked for over
    // the capture menu or a result, is refused.
    if (!menu || _openMenu) {
        return false;
    }
    _openMenu = menu;
    engine::Time::SetTimeScale(0);
    if (uiControl) {
        uiControl->isGamePause = true;
        uiControl->AllButtonState(false);
    }
    menu->Show();
    return true;
}

void GameSceneControl::Resume(CCMenu* menu)
{
    // Only the open menu resumes: a late call for another (the capture menu's delayed way back after
    // Share) must not start the battle under the menu that is open now.
    if (!menu || menu != _openMenu) {
        return;
    }
    _openMenu = nullptr;
    engine::Time::SetTimeScale(1);
    if (uiControl && isPlaying) {
        uiControl->GamePause(false);
    } else if (uiControl) {
        // Before play begins (the controls card) the buttons stay off until the count-down is over.
        uiControl->isGamePause = false;
    }
    menu->Hidden();
}

void GameSceneControl::SwapMenu(CCMenu* from, CCMenu* to)
{
    if (!from || !to || from != _openMenu) {
        return;
    }
    from->Hidden();
    _openMenu = to;
    to->Show();
}

void GameSceneControl::LoadOptionMenu()
{
    if (optionMenu && _openMenu == optionMenu) {
        BackFromOptionMenu();
        return;
    }
    PauseFor(optionMenu);
}

void GameSceneControl::LoadCaptureMenu()
{
    if (!PauseFor(captureMenu)) {
        GameLog::Print("the capture menu stays closed: another menu is open");
    }
}

void GameSceneControl::BackFromOptionMenu() { Resume(optionMenu); }

void GameSceneControl::BackFromCaptureMenu() { Resume(captureMenu); }

void GameSceneControl::BackFromControlsCard() { Resume(controlsCard); }

void GameSceneControl::LoadQuitGameMenu() { SwapMenu(optionMenu, quitMenu); }

void GameSceneControl::BackFromQuitGameMenu() { SwapMenu(quitMenu, optionMenu); }

void GameSceneControl::QuitGame()
{
    engine::Time::SetTimeScale(1);
    if (CampaignProgress::current().builtBoard) {
        BackToMainScene(); // the campaign's run goes on untouched
        return;
    }
    status->SaveBasicData();
    control->SetIsResume(false);
    BackToMainScene();
}

void GameSceneControl::BackToMainScene()
{
    if (CampaignProgress::current().builtBoard) {
        CampaignProgress::EndBuiltBattle(std::nullopt);
        DeviceCallManager::share().ChangeScene(kConstructionScene);
        return;
    }
    DeviceCallManager::share().ChangeScene(kMainScene);
}

void GameSceneControl::LateUpdate()
{
    // On a keyboard, Escape (or Backspace, a game pad's B) steps back out of the pause menus as their
    // back buttons do. After the frame's updates, so the escape button, greyed until now, does not take
    // the same key press.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) && !engine::Input::GetKeyDown(engine::KeyCode::Backspace)) {
        return;
    }
    if (!_openMenu) {
        return;
    }
    if (_openMenu == quitMenu) {
        BackFromQuitGameMenu();
    } else if (_openMenu == optionMenu) {
        BackFromOptionMenu();
    } else if (_openMenu == captureMenu) {
        BackFromCaptureMenu();
    }
}

// ---------------------------------------------------------------------------------------------------------
// The end

void GameSceneControl::ChangeMenu(CCMenu* nextMenu)
{
    // currentMenu tracks result menus alone; the pause menus are shown and hidden without it.
    if (currentMenu) {
        currentMenu->Hidden();
    }
    if (nextMenu) {
        nextMenu->Show();
    }
    currentMenu = nextMenu;
}

void GameSceneControl::ShowResult(CCMenu* menu)
{
    // The result menus reveal themselves on timed steps: the clock runs again.
    engine::Time::SetTimeScale(1);
    isPlaying = false;
    if (uiControl) {
        uiControl->isGamePause = true;
        uiControl->AllButtonState(false);
    }
    HiddenControl();
    // The result takes the place of any menu open in the frame the battle was decided.
    if (_openMenu && _openMenu != menu) {
        _openMenu->Hidden();
    }
    _openMenu = menu;
    ChangeMenu(menu);
}

void GameSceneControl::LoadGameCompletedMenu()
{
    if (CampaignProgress::current().builtBoard) {
        EndBuiltBattle(true);
        return;
    }
    ShowResult(gameCompleteMenu);
}

void GameSceneControl::LoadGameOverMenu()
{
    if (CampaignProgress::current().builtBoard) {
        EndBuiltBattle(false);
        return;
    }
    ShowResult(gameOverMenu);
}

void GameSceneControl::EndBuiltBattle(bool victory)
{
    ShowResult(nullptr); // no campaign result menu: the board's scene tells how it went
    StartSequence(BackToConstruction(victory));
}

engine::Sequence GameSceneControl::BackToConstruction(bool victory)
{
    // A moment to see how it ended, then back to the board as it was built. Nothing of the battle
    // reaches the campaign; the construction scene tells how it ended.
    co_await engine::WaitForSecondsRealtime{2};
    CampaignProgress::EndBuiltBattle(victory);
    DeviceCallManager::share().ChangeScene(kConstructionScene);
}

// ---------------------------------------------------------------------------------------------------------
// The application

void GameSceneControl::OnApplicationPause(bool paused)
{
    if (!paused) {
        _leftBeforePlay = false; // back during the count-down: it goes on before the player's eyes
        return;
    }
    // A built board's battle has nothing to keep, and must not store its lives over the campaign's.
    if (!CampaignProgress::current().builtBoard) {
        status->SaveBasicData();
    }
    // A player who leaves the window finds the battle waiting in the pause menu; left during the
    // count-down (a window keeps running), the battle begins in it.
    if (isPlaying && !_openMenu) {
        PauseFor(optionMenu);
    } else if (!isPlaying && !_openMenu) {
        _leftBeforePlay = true;
    }
}

void GameSceneControl::OnApplicationQuit()
{
    CampaignProgress::EndBuiltBattle(std::nullopt); // the campaign's own lives are the ones stored
    if (status) {
        status->SaveBasicData();
    }
}

void GameSceneControl::OnDestroy()
{
    CampaignProgress::EndBuiltBattle(std::nullopt); // a scene gone mid-battle leaves the campaign as it was
    if (_share == this) {
        _share = nullptr;
    }
}

} // namespace game

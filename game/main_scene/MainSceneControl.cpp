/*
 * Runs the main scene as a switchboard between menus. The constructor binds message names to
 * handlers, and each handler passes one menu pointer to ChangeMenu, which hides the shown menu,
 * shows the next and picks the music. Awake fits the screen and fetches the shared services that
 * Start and later calls use without null checks, so it has to run first. Start then opens a menu
 * and requests a reward ad, at once or through a sequence that waits for the ad privacy set-up.
 */
#include "game/main_scene/MainSceneControl.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/SequenceAwaiters.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRoot.h"
#include "game/battlefield/MusicPlayer.h"
#include "game/core/CCMenu.h"
#include "game/core/UIShift.h"
#include "game/device/AdPrivacy.h"
#include "game/device/DeviceCallManager.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

/// Half the design's width (1136 UI pixels at two pixels a unit) and its height in world units.
constexpr float kHalfDesignWidth = 568;
constexpr float kDesignHeight = 320;

} // namespace

MainSceneControl::MainSceneControl()
{
    // These names are the contract with the menus, which send them as text through CallFunction; a
    // name changed on one side alone no longer finds its handler.
    On("ShowMapLandSelectMenu", &MainSceneControl::ShowMapLandSelectMenu);
    On("BackMapLandSelectMenu", &MainSceneControl::BackMapLandSelectMenu);
    On("ShowGameStageMenu", &MainSceneControl::ShowGameStageMenu);
    On("BackFromGameStageMenu", &MainSceneControl::BackFromGameStageMenu);
    On("ShowUseCoinMenu", &MainSceneControl::ShowUseCoinMenu);
    On("BackFromUseCoinMenu", &MainSceneControl::BackFromUseCoinMenu);
    On("ShowFreeCoinMenu", &MainSceneControl::ShowFreeCoinMenu);
    On("BackFromFreeCoinMenu", &MainSceneControl::BackFromFreeCoinMenu);
    On("ShowOptionMenu", &MainSceneControl::ShowOptionMenu);
    On("BackFromOptionMenu", &MainSceneControl::BackFromOptionMenu);
    On("ShowLanguageMenu", &MainSceneControl::ShowLanguageMenu);
    On("BackFromLanguageMenu", &MainSceneControl::BackFromLanguageMenu);
    On("ShowQuitMenu", &MainSceneControl::ShowQuitMenu);
    On("BackFromQuitMenu", &MainSceneControl::BackFromQuitMenu);
    On("BackFromStartupSelectMenu", &MainSceneControl::BackFromStartupSelectMenu);
}

// ---------------------------------------------------------------------------------------------------------
// Lifecycle

void MainSceneControl::Awake()
{
    UIShift::Detect(false);
    FitScreen();
    control = &GameControl::share();
    status = &GameStatus::share();
    device = &DeviceCallManager::share();
}

void MainSceneControl::FitScreen()
{
    // Without a camera there is no aspect to fit by, so the UI and the backdrop are left alone
    // too.
    if (!mainCam) {
        return;
    }
    const float aspect = mainCam->aspect();
    const bool fitWidth = aspect < kWideAspect;
    // Both ways, as the screen changes shape: narrower than 16:9 shows more height, wider more width.
    if (root) {
        root->FitBy(fitWidth);
    }
    // At 4:3 the full 568 units of width are kept: 1136 / 1.333 * 0.5 gives a height of 426. At
    // 2:1 the height stays 320 and the visible width grows to 640.
    const float height = fitWidth ? kHalfDesignWidth * 2 / aspect * 0.5f : kDesignHeight;
    // An orthographic size is half the visible height, so 320 becomes 160.
    mainCam->orthographicSize = height * 0.5f;
    if (background) {
        // Rounded up to a whole unit so that no strip at the sides stays bare: a height of 320 at
        // 16:9 needs 568.9, which becomes 569.
        background->size = {std::ceil(height * aspect), height};
    }
}

void MainSceneControl::Start()
{
    MusicPlayer::share().Hold({}); // a battle's pieces are let go; the menus load theirs when wanted
    ChangeMenu(control->hasInitialControlSelection() ? firstMenu : startupSelectMenu);
    LoadRewardAd();
}

// ---------------------------------------------------------------------------------------------------------
// Menus

void MainSceneControl::ChangeMenu(CCMenu* nextMenu)
{
    // Either side may be null: nothing is shown yet on the first call, and a null next menu just
    // closes the current one.
    if (currentMenu) {
        currentMenu->Hidden();
    }
    if (nextMenu) {
        nextMenu->Show();
    }
    // Set only after Show, so code running inside Show still finds the previous menu here.
    currentMenu = nextMenu;
    // The land map and the menus over it have their own theme; the title's plays everywhere else.
    const bool overLandMap =
        nextMenu && (nextMenu == landMenu || nextMenu == gameStageMenu || nextMenu == useCoinMenu ||
                     nextMenu == freeCoinMenu);
    MusicPlayer::share().PlayLoop(overLandMap ? MusicPlayer::kLandMapTheme : MusicPlayer::kTitleTheme);
}

void MainSceneControl::ConfigTitle()
{
    const int language = control->language();
    // A code without a title of its own leaves the titles as they are.
    if (language < 0 || language > 2) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (title[static_cast<size_t>(i)]) {
            title[static_cast<size_t>(i)]->SetActive(i == language);
        }
    }
}

void MainSceneControl::LoadRewardAd()
{
    if (AdPrivacy::IsInitialized()) {
        device->LoadAdReward();
        return;
    }
    StartSequence(LoadRewardAdSequence());
}

engine::Sequence MainSceneControl::LoadRewardAdSequence()
{
    co_await engine::WaitForSeconds{0.25f};
    // There is no time limit: until the privacy set-up is done, no ad is requested.
    co_await engine::WaitUntil{[] { return AdPrivacy::IsInitialized(); }};
    co_await engine::WaitForSeconds{2};
    device->LoadAdReward();
}

// ---------------------------------------------------------------------------------------------------------
// Named messages

void MainSceneControl::ShowMapLandSelectMenu() { ChangeMenu(landMenu); }
void MainSceneControl::BackMapLandSelectMenu() { ChangeMenu(firstMenu); }
void MainSceneControl::ShowGameStageMenu() { ChangeMenu(gameStageMenu); }
void MainSceneControl::BackFromGameStageMenu() { ChangeMenu(landMenu); }
void MainSceneControl::ShowUseCoinMenu() { ChangeMenu(useCoinMenu); }
void MainSceneControl::BackFromUseCoinMenu() { ChangeMenu(landMenu); }
void MainSceneControl::ShowFreeCoinMenu() { ChangeMenu(freeCoinMenu); }
// Free coins are opened from the coin shop, so the way back leads there and not to the land map.
void MainSceneControl::BackFromFreeCoinMenu() { ChangeMenu(useCoinMenu); }
void MainSceneControl::ShowOptionMenu() { ChangeMenu(optionMenu); }
void MainSceneControl::BackFromOptionMenu() { ChangeMenu(firstMenu); }
void MainSceneControl::ShowLanguageMenu() { ChangeMenu(languageMenu); }

void MainSceneControl::BackFromLanguageMenu()
{
    ChangeMenu(firstMenu);
    // The language may have just changed, so the title is picked again.
    ConfigTitle();
}

void MainSceneControl::ShowQuitMenu() { ChangeMenu(quitMenu); }
void MainSceneControl::BackFromQuitMenu() { ChangeMenu(firstMenu); }
void MainSceneControl::BackFromStartupSelectMenu() { ChangeMenu(firstMenu); }

} // namespace game

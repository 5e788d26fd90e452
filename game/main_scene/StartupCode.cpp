#include "game/main_scene/StartupCode.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceAwaiters.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/UIShift.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

void StartupCode::Start()
{
    UIShift::Detect(false);
    FitScreen();
    // The settings and the progress store load here, behind the title, not on the first menu.
    control = &GameControl::share();
    status = &GameStatus::share();
    if (title.empty() || !title[0]) {
        engine::SceneManager::LoadScene("MainScene");
        return;
    }
    currentTitle = title[0];
    currentTitle->sceneObject().SetActive(true);
    currentTitle->color = {1, 1, 1, 0};
    StartSequence(ShowTitle());
}

void StartupCode::FitScreen()
{
    if (root && mainCam) {
        root->FitBy(mainCam->aspect() < kWideAspect);
    }
}

engine::Sequence StartupCode::ShowTitle()
{
    alpha_ = 0;
    // A long frame may lift the fade-in well past 1; the fade-out then starts from there, as it should.
    while (alpha_ < 1) {
        co_await engine::WaitForEndOfFrame{};
        alpha_ += engine::Time::deltaTime() * 0.5f;
        currentTitle->color = {1, 1, 1, alpha_};
    }
    while (alpha_ > 0) {
        co_await engine::WaitForEndOfFrame{};
        alpha_ -= engine::Time::deltaTime();
        currentTitle->color = {1, 1, 1, alpha_};
    }
    engine::SceneManager::LoadScene("MainScene");
}

} // namespace game

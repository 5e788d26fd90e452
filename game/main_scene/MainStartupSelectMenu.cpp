/*
 * Asks for the control type, keypad or joystick. Both buttons lead to SelectJoyStick, which stores
 * the choice, marks it as made and asks the scene controller to open the first menu.
 */
#include "game/main_scene/MainStartupSelectMenu.h"

#include "engine/ui/UILabel.h"
#include "game/main_scene/MainText.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

constexpr MainText kTitle{"Select Control Type", "選擇控制類型", "选择控制类型"};

} // namespace

MainStartupSelectMenu::MainStartupSelectMenu()
{
    On("OnClickSelectKeyPad", &MainStartupSelectMenu::OnClickSelectKeyPad);
    On("OnClickSelectJoystick", &MainStartupSelectMenu::OnClickSelectJoystick);
}

void MainStartupSelectMenu::Show()
{
    if (title) {
        title->SetText(kTitle.In(GameControl::share().language()));
    }
    CCMenu::Show();
}

void MainStartupSelectMenu::OnClickSelectKeyPad() { SelectJoyStick(false); }

void MainStartupSelectMenu::OnClickSelectJoystick() { SelectJoyStick(true); }

void MainStartupSelectMenu::SelectJoyStick(bool state)
{
    GameControl& control = GameControl::share();
    control.SetIsJoystick(state);
    // MainSceneControl::Start checks this flag, and while it is unset it opens this menu instead
    // of the first one.
    control.SetHasInitialControlSelection(true);
    CallFunction("BackFromStartupSelectMenu");
}

} // namespace game

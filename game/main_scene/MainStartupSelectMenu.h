#pragma once
// The first start's choice of on-screen key pad or joystick, shown until the player has chosen once.
#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class MainStartupSelectMenu : public CCMenu {
public:
    MainStartupSelectMenu();

    // Showing
    void Show() override;

    // Buttons
    void OnClickSelectKeyPad();
    void OnClickSelectJoystick();
    void SelectJoyStick(bool state);

    // Set up with the scene
    engine::UILabel* title = nullptr;
};

} // namespace game

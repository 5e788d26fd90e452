#pragma once
// "Quit Game?": yes ends the game, no (or the back key) returns to the first menu.
#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class CCButton;

class MainQuitMenu : public CCMenu {
public:
    MainQuitMenu();

    // Showing
    void Show() override;

    // Buttons
    void OnClickYesButton();
    void OnClickNoButton();

    // Set up with the scene
    CCButton* yesButton = nullptr;
    CCButton* noButton = nullptr;
    engine::UILabel* title = nullptr;
};

} // namespace game

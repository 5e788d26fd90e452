#pragma once
// Asks before leaving the battle for the main menu.
#include <array>

#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class MenuFactory;

class GameQuitMenu : public CCMenu {
public:
    static GameQuitMenu* Create(const MenuFactory& kit, engine::SceneObject* parent);

    GameQuitMenu();

    // Set up with the scene
    /// [0] the question, [1] the yes caption, [2] the no caption.
    std::array<engine::UILabel*, 3> label{};

    void Show() override;
    void OnClickYesButton();
    void OnClickNoButton();
};

} // namespace game

#pragma once
// The level menu: the ten areas of the picked land; an open area starts a new run there.
#include <array>
#include <string>

#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class CCButton;
class MainStageButton;

class MainStageMenu : public CCMenu {
public:
    static constexpr int kAreaCount = 10;

    MainStageMenu();

    // Showing
    void Show() override;

    // Buttons
    /// Starts a run at the first level of area `index` and loads the battle.
    void OnClickMapButton(int index);
    void OnClickReturnButtton();

    // Texts
    static std::string DifficultText(int language, int difficulty);

    // Set up with the scene
    int lastUnlockArea = 0;
    int currentLand = 0;
    std::array<MainStageButton*, kAreaCount> stageButtons{};
    CCButton* returnButton = nullptr;
    engine::UILabel* difficultLabel = nullptr;
    /// Caption prefix and return text in the current language.
    std::array<std::string, 2> nameLabel;
};

} // namespace game

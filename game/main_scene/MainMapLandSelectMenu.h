#pragma once
// The land map menu: shows the map, takes the picked land to its level menu, and leads to the coin shop
// or back to the first menu.
#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class MainMapLand;

class MainMapLandSelectMenu : public CCMenu {
public:
    MainMapLandSelectMenu();

    // Showing
    void Show() override;

    // Choices
    /// Remembers the land, leaves only it drawn and opens its level menu.
    void SelectLand(int index);
    void OnClickReturnButton();
    void OnClickCoinButton();

    // Set up with the scene
    MainMapLand* land = nullptr;
    engine::UILabel* title = nullptr;
};

} // namespace game

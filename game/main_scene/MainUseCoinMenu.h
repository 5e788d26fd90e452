#pragma once
// The coin shop: the balance, the stock of each power-up with a line under it saying what it is and
// does, a buy button per article, free coins and the way back to the land map.
#include <array>

#include "game/core/CCMenu.h"

namespace engine {
class UILabel;
}

namespace game {

class CCAmount;
class CCButton;
class GameStatus;

class MainUseCoinMenu : public CCMenu {
public:
    MainUseCoinMenu();

    // Showing
    void Show() override;
    /// Buttons, counts and the extra-life caption from the progress now.
    void UpdateMenuStatus();

    // Buying: the enabled state of each button is the only guard
    void OnClickBuyLevelUp();
    void OnClickBuyshield();
    void OnClickBuyRepair();
    void OnClickBuyRadiation();
    void OnClickBuyHelper();
    void OnClickBuyTimeStop();
    void OnClickBuyMaxLife();
    void OnClickFreeButton();
    void OnClickReturnButton();

    // Set up with the scene
    CCButton* freeButton = nullptr;
    CCButton* returnButton = nullptr;
    engine::UILabel* containLabel = nullptr;
    CCButton* levelUpButton = nullptr;
    CCButton* shieldButton = nullptr;
    CCButton* repairButton = nullptr;
    CCButton* radiationButton = nullptr;
    CCButton* helperButton = nullptr;
    CCButton* timeStopButton = nullptr;
    CCButton* maxLifeButton = nullptr;
    CCAmount* coins = nullptr;
    CCAmount* levelUp = nullptr;
    CCAmount* shield = nullptr;
    CCAmount* repair = nullptr;
    CCAmount* radiation = nullptr;
    CCAmount* helper = nullptr;
    CCAmount* timeStop = nullptr;
    engine::UILabel* maxLifeMessage = nullptr;
    GameStatus* status = nullptr;
    /// One per article row, in the order of the rows, with the item code each describes.
    static constexpr int kArticles = 6;
    std::array<engine::UILabel*, kArticles> aboutLabels{};
    std::array<int, kArticles> aboutItems{};

private:
    void Buy(int price, int GameStatus::*stock);
};

} // namespace game

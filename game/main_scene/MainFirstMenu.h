#pragma once
// The home of the main scene: start, the two-player choice for this run, options, the store's review
// page, the maker's other games and social page; the back key opens the quit confirmation.
#include "game/core/CCMenu.h"

namespace game {

class CCButton;

class MainFirstMenu : public CCMenu {
public:
    MainFirstMenu();

    // Showing
    void Show() override;

    // Buttons
    void OnClickStartButton();
    void OnClickOptionButton();
    void OnClickReviewButton();
    void OnClickMoreGameButton();
    void OnClickFaceBookButton();
    void OnClickConstructionButton();
    /// Two players on this device for this run (off at every start, as on the command line).
    void OnClickTwoPlayersButton();

    // Lifecycle
    /// The host's full-screen and install buttons show over this menu (a browser page's).
    void OnEnable() override;
    void OnDisable() override;

    // Set up with the scene
    CCButton* startButton = nullptr;
    CCButton* optionButton = nullptr;
    CCButton* rateButton = nullptr;
    CCButton* moreGameButton = nullptr;
    CCButton* constructionButton = nullptr;
    CCButton* twoPlayersButton = nullptr;

private:
    void UpdateTwoPlayersButton();
};

} // namespace game

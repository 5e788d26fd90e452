#pragma once
// English, traditional or simplified Chinese; any choice returns to the first menu.
#include "game/core/CCMenu.h"

namespace game {

class MainLanguageMenu : public CCMenu {
public:
    MainLanguageMenu();

    // Buttons
    void OnClickEnglish();
    void OnClickTri();
    void OnClickSim();

private:
    void Choose(int language);
};

} // namespace game

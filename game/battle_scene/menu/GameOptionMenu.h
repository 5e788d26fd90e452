#pragma once
// The pause menu of a battle: the sound, music and screen shake switches (each takes effect at once), back to
// the main menu (after a confirmation), the maker's other games, or back to the battle.
#include <string>
#include <vector>

#include "game/core/CCMenu.h"

namespace engine {
class Transform;
}

namespace game {

class CCButton;
class MenuFactory;

class GameOptionMenu : public CCMenu {
public:
    static GameOptionMenu* Create(const MenuFactory& kit, engine::SceneObject* parent);

    GameOptionMenu();

    // Set up with the scene
    /// The main scene's options show it; the battle's never does.
    CCButton* hotKeyButton = nullptr;
    CCButton* mainMenuButton = nullptr;
    CCButton* moreButton = nullptr;
    CCButton* backButton = nullptr;
    CCButton* soundButton = nullptr;
    CCButton* musicButton = nullptr;
    CCButton* shakeButton = nullptr;
    /// The texts of the current language, filled by Show.
    std::vector<std::string> labelName;
    /// The buttons' group.
    engine::Transform* group = nullptr;

    void Show() override;
    /// The host's full-screen button shows over this menu (a browser page's).
    void OnEnable() override;
    void OnDisable() override;
    void OnClickMainMenuButton();
    /// The store's page of the maker's other games.
    void OnClickMoreGameButton();
    void OnClickBackButton();
    void OnClickSoundButton();
    void OnClickMusicButton();
    void OnClickShakeButton();

private:
    void UpdateSwitches();
};

} // namespace game

#pragma once
// A city of the land map as the keyboard and a game pad reach it: an invisible button of the land menu
// kept over the city's marker, which the menu's focus ring circles and Return picks. Touches and the
// mouse go past it to the map, which picks cities by itself.
#include "engine/core/Component.h"

namespace engine {
class UIButton;
class UIRoot;
class UISprite;
} // namespace engine

namespace game {

class MainMapLand;
class MainMapLandSelectMenu;

class MainCityButton : public engine::Component {
public:
    // Set up with the scene
    int land = 0;
    MainMapLand* map = nullptr;
    MainMapLandSelectMenu* menu = nullptr;
    engine::UIButton* button = nullptr;
    engine::UISprite* area = nullptr;

    /// Over the city, as large as the map's pick reach; open lands only take the focus.
    void Place();

    // Lifecycle
    void Awake() override;
    void OnEnable() override { Place(); }
    void OnScreenResize() override { Place(); }
    void LateUpdate() override { Place(); }
};

} // namespace game

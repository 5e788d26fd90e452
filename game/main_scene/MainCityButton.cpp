/*
 * Keeps an unseen button over a city marker by carrying the marker's map position through the map
 * camera to the screen and from there into the UI's world. Place repeats this after each frame's
 * updates, so the button follows a moving camera or a resized screen, and a click hands the land
 * number to the menu.
 */
#include "game/main_scene/MainCityButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/main_scene/MainMapLand.h"
#include "game/main_scene/MainMapLandSelectMenu.h"

namespace game {

void MainCityButton::Awake()
{
    if (button) {
        button->takesPointers = false;
        // The menu and land are read at the click, not captured here, so they may still be set
        // after Awake.
        button->onClick = [this] {
            if (menu) {
                menu->SelectLand(land);
            }
        };
    }
}

void MainCityButton::Place()
{
    const engine::UIRoot* root = engine::UIRoot::Of(sceneObject());
    if (!map || !map->cam || !root || !button || land < 0 || land >= MainMapLand::kRegionCount) {
        return;
    }
    // With lastLand at 4, lands 0 to 4 are enabled and 5 onwards are not.
    button->SetIsEnabled(land <= map->lastLand);
    // Positions are stored by region, not by land: land 0 is region 15, whose city stands at (191,
    // -32).
    const auto region = static_cast<size_t>(MainMapLand::landOrder[static_cast<size_t>(land)]);
    const GameDefine::Location& city = MainMapLand::cityPosition[region];
    // The map places its markers in world space, where the camera shows them.
    const engine::Vector3 screen =
        map->cam->WorldToScreenPoint({static_cast<float>(city.x), static_cast<float>(city.y), 0});
    const engine::Vector3 at = root->ScreenToWorldPoint(screen);
    const engine::Vector3 now = transform().position();
    // The position is written only when it differs, and z keeps the button's own depth.
    if (now.x != at.x || now.y != at.y) {
        transform().SetPosition({at.x, at.y, now.z});
    }
    if (area) {
        // The reach is a radius, so the side is twice 25, or 50 map units. Dividing by units per
        // pixel gives screen pixels, and by the root's scale UI units: at 0.5 units per pixel and
        // scale 2, 50 / 0.5 / 2 = 50.
        const float side = 2 * MainMapLand::kPickReach / map->cam->unitsPerPixel() / root->scale();
        area->size = {side, side};
    }
}

} // namespace game

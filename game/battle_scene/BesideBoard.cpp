/*
 * Fits the group into the gap right of the board each frame: it takes the board's screen rectangle
 * from the capture component, converts the pixels left over to UI pixels through the root's scale,
 * and writes the anchor's offset and the local scale.
 */
#include "game/battle_scene/BesideBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIRoot.h"
#include "game/battle_scene/BattleUIControl.h"
#include "game/battle_scene/CaptureBattle.h"
#include "game/battle_scene/GameSceneControl.h"

namespace game {

void BesideBoard::Update()
{
    // Read every frame (the board re-fits to a new shape before it), changed only when it differs.
    const GameSceneControl* scene = GameSceneControl::share();
    const engine::UIRoot* root = engine::UIRoot::Of(sceneObject());
    auto* anchor = GetComponent<engine::UIAnchor>();
    if (!scene || !scene->uiControl || !scene->uiControl->capture || !root || root->scale() <= 0 || !anchor ||
        width <= 0) {
        return;
    }
    const engine::Rect board = scene->uiControl->capture->BoardRectOnScreen();
    if (board.width <= 0) {
        return;
    }
    // On a 1920-pixel screen with the board ending at 1500 and a root scale of 1.5, room is 280; a
    // group 350 wide scales to 0.8 and centres at -140, if farthest allows.
    const float room = (static_cast<float>(engine::Screen::width()) - (board.x + board.width)) / root->scale();
    const float scale = std::clamp(room / width, 0.0f, 1.0f);
    const float centre = -std::min(farthest, room * 0.5f);
    if (std::fabs(anchor->pixelOffset.x - centre) > 0.01f) {
        anchor->pixelOffset.x = centre;
    }
    if (std::fabs(transform().localScale().x - scale) > 0.001f) {
        transform().SetLocalScale({scale, scale, 1});
    }
}

} // namespace game

#pragma once
// "GameScene": one battle. The board at the screen's fit with the backdrop around it, the players' game
// pads (key pad or joystick for one player, two pads for two), the heads-up display's command buttons
// with their counts and hot keys, the lives and enemy counters, and the battle's menus, all wired to the
// battle scene's controller.
#include "engine/core/KeyCode.h"

namespace game {

class GameScene {
public:
    // Hot keys of the command buttons, shown on their labels
    static constexpr engine::KeyCode kEscKey = engine::KeyCode::Escape;
    static constexpr engine::KeyCode kCaptureKey = engine::KeyCode::C;
    static constexpr engine::KeyCode kLevelupKey = engine::KeyCode::Alpha1;
    static constexpr engine::KeyCode kShieldKey = engine::KeyCode::Alpha2;
    static constexpr engine::KeyCode kRepairKey = engine::KeyCode::Alpha3;
    static constexpr engine::KeyCode kRadiationKey = engine::KeyCode::Alpha4;
    static constexpr engine::KeyCode kTimeStopKey = engine::KeyCode::Alpha5;
    /// The helper from stock and the helper's hold/move switch share their place and their key.
    static constexpr engine::KeyCode kHelperKey = engine::KeyCode::Alpha6;

    static void Build();
};

} // namespace game

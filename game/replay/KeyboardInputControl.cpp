/*
 * Turns held keys into the direction and fire state that TankInputControl holds, and installs
 * itself as the main tank's driver. Recording and playback both go through DriveMainTank, so the
 * same keys steer the same way in each.
 */
#include "game/replay/KeyboardInputControl.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "game/battle/BattleControl.h"
#include "game/battle/BattleRunner.h"
#include "game/battle/TankControl.h"

namespace game {

namespace {

using engine::Input;
using engine::KeyCode;
using GameDefine::Direction;

bool Held(KeyCode arrow, KeyCode letter) { return Input::GetKey(arrow) || Input::GetKey(letter); }

} // namespace

void KeyboardInputControl::Update()
{
    // One direction at a time, in a fixed order, so two keys held always mean the same move.
    if (Held(KeyCode::UpArrow, KeyCode::W)) {
        _direction = Direction::UP;
    } else if (Held(KeyCode::DownArrow, KeyCode::S)) {
        _direction = Direction::DOWN;
    } else if (Held(KeyCode::LeftArrow, KeyCode::A)) {
        _direction = Direction::LEFT;
    } else if (Held(KeyCode::RightArrow, KeyCode::D)) {
        _direction = Direction::RIGHT;
    } else {
        // Without this reset the tank would keep its last direction after the keys are released.
        _direction = Direction::NONE;
    }
    _isFire = Input::GetKey(KeyCode::Space);
}

bool KeyboardInputControl::DriveMainTank(const BattleRunner& runner)
{
    BattleControl* battle = runner.objects().battle;
    // Needs a runner that has started; callers treat false as a battle that could not start.
    if (!battle || !battle->mainTank) {
        return false;
    }
    battle->mainTank->tankInputControl = engine::CreateObject("KeyboardPilot")->AddComponent<KeyboardInputControl>();
    return true;
}

} // namespace game

/*
 * Merges keys, on-screen buttons and the joystick into one direction and one fire flag. Update
 * polls the keys, while touches arrive through OnButtonUIChangeState; both paths meet in the same
 * handlers, which work out the direction, the pictures and the knob afresh. Those handlers read
 * lastPressedButton and the buttons' isPressed(), so both must be up to date before the call. A
 * held joystick takes over the direction and ends Update early.
 */
#include "game/battle_scene/PlayerInputControl.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "game/battle_scene/JoyStick.h"
#include "game/battle_scene/TankControlButton.h"
#include "game/core/Convert.h"
#include "game/progress/GameControl.h"

namespace game {

using GameDefine::Convert;
using GameDefine::Direction;
using engine::Input;

// An index other than 1 or 2 takes the single player's branch, where the stored setting replaces
// whatever isJoystick held.
void PlayerInputControl::Awake()
{
    if (playerIndex == 1) {
        currentPlayer = player1;
    } else if (playerIndex == 2) {
        currentPlayer = player2;
    } else {
        // The single player steers the way the settings say; the two players' pads keep their own.
        currentPlayer = player0;
        isJoystick = GameControl::share().isJoystick();
        if (joystick) {
            joystick->sceneObject().SetActive(isJoystick);
        }
        if (keyPad) {
            keyPad->SetActive(!isJoystick);
        }
    }
}

void PlayerInputControl::Update()
{
    if (isJoystick && joystick && joystick->isTouched) {
        // The joystick rules while it is held; no key counts, not even fire.
        _direction = joystick->direction();
        return;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        TankControlButton* button = buttons[i];
        // Buttons and keys are paired by position, so slot i must mean the same direction in both
        // arrays. The key of an empty slot is ignored.
        const engine::KeyCode key = currentPlayer[i];
        if (!button) {
            continue;
        }
        if (Input::GetKeyDown(key)) {
            button->isPressedKeyBoard = true;
            lastPressedButton = button;
            OnDirectionButtonPressed();
        } else if (Input::GetKeyUp(key) || (button->isPressedKeyBoard && !Input::GetKey(key))) {
            // The second test catches a release that came while the joystick was held.
            button->isPressedKeyBoard = false;
            OnDirectionButtonReleased();
        }
    }
    if (fireButton) {
        const engine::KeyCode fire = currentPlayer[FIRE];
        if (Input::GetKeyDown(fire)) {
            fireButton->isPressedKeyBoard = true;
            UpdateFireButtonStatue();
        } else if (Input::GetKeyUp(fire) || (fireButton->isPressedKeyBoard && !Input::GetKey(fire))) {
            fireButton->isPressedKeyBoard = false;
            UpdateFireButtonStatue();
        }
    }
    // The direction handlers run only when a key or button changes, so the joystick's last
    // direction would outlive its release if it were not cleared here.
    if (isJoystick && joystick && currentPressedButton == nullptr) {
        _direction = Direction::NONE;
    }
}

void PlayerInputControl::OnButtonUIChangeState(TankControlButton* button, bool isPressed)
{
    if (!button) {
        return;
    }
    if (button->index >= DIRECTION_UP && button->index <= DIRECTION_RIGHT) {
        if (isPressed) {
            lastPressedButton = button;
            OnDirectionButtonPressed();
        } else {
            OnDirectionButtonReleased();
        }
    } else if (button->index == FIRE) {
        // isPressed is not used for fire: a key may still hold the button after the finger lifts,
        // so the flag is worked out from both sources.
        UpdateFireButtonStatue();
    }
}

void PlayerInputControl::HotKeyHintState(bool hintState)
{
    if (playerLabel) {
        playerLabel->sceneObject().SetActive(hintState);
    }
}

Direction PlayerInputControl::DirectionOf(const TankControlButton* button)
{
    if (!button || button->index < DIRECTION_UP || button->index > DIRECTION_RIGHT) {
        return Direction::NONE;
    }
    // The cast relies on Direction numbering up, down, left and right from 1 in index order:
    // DIRECTION_LEFT is 2 and becomes value 3.
    return static_cast<Direction>(button->index + 1);
}

// At most one button shows as pressed, even when several are held; null shows them all released. A
// pad steered by joystick leaves the button pictures alone.
void PlayerInputControl::ShowPressed(const TankControlButton* pressed)
{
    if (isJoystick) {
        return;
    }
    for (TankControlButton* button : buttons) {
        if (!button) {
            continue;
        }
        if (button == pressed) {
            button->DisplayButtonPressed();
        } else {
            button->DisplayButtonReleased();
        }
    }
}

void PlayerInputControl::FollowOnJoystick()
{
    if (isJoystick && joystick) {
        joystick->ConfigHeadPointer(Convert::ToVector2(_direction));
    }
}

void PlayerInputControl::OnDirectionButtonPressed()
{
    ShowPressed(lastPressedButton);
    currentPressedButton = lastPressedButton;
    _direction = DirectionOf(currentPressedButton);
    FollowOnJoystick();
}

void PlayerInputControl::OnDirectionButtonReleased()
{
    // A direction still held takes over, by fixed order rather than by when it was pressed.
    TankControlButton* held = nullptr;
    // With down and right still held, slot 1 is found before slot 3, so down wins even if right
    // was pressed later. With nothing held, null passes on and the direction becomes NONE.
    for (TankControlButton* button : buttons) {
        if (button && button->isPressed()) {
            held = button;
            break;
        }
    }
    ShowPressed(held);
    currentPressedButton = held;
    _direction = DirectionOf(held);
    FollowOnJoystick();
}

// Without a fire button the flag is simply false.
void PlayerInputControl::UpdateFireButtonStatue()
{
    _isFire = fireButton && fireButton->isPressed();
    if (!fireButton) {
        return;
    }
    if (_isFire) {
        fireButton->DisplayButtonPressed();
    } else {
        fireButton->DisplayButtonReleased();
    }
}

} // namespace game

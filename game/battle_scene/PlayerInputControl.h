#pragma once
// A human player's game pad. It merges the keyboard, the on-screen direction and fire buttons and the
// joystick into the direction and fire flag its tank reads: the direction pressed last wins, and when it
// is let go the pad falls back to a direction still held, in the fixed order up, down, left, right.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/KeyCode.h"
#include "game/battle/TankInputControl.h"

namespace engine {
class SceneObject;
class UILabel;
} // namespace engine

namespace game {

class JoyStick;
class TankControlButton;

class PlayerInputControl : public TankInputControl {
public:
    enum TankControlButtonIndex { DIRECTION_UP = 0, DIRECTION_DOWN = 1, DIRECTION_LEFT = 2, DIRECTION_RIGHT = 3, FIRE = 4 };
    using KeyTable = std::array<engine::KeyCode, 5>;

    // Key tables, by TankControlButtonIndex
    /// The single player: arrows and Space.
    static constexpr KeyTable player0{engine::KeyCode::UpArrow, engine::KeyCode::DownArrow, engine::KeyCode::LeftArrow,
                                      engine::KeyCode::RightArrow, engine::KeyCode::Space};
    /// The first of two players: W, S, A, D and the left Shift.
    static constexpr KeyTable player1{engine::KeyCode::W, engine::KeyCode::S, engine::KeyCode::A, engine::KeyCode::D,
                                      engine::KeyCode::LeftShift};
    /// The second of two players: arrows and the right Shift.
    static constexpr KeyTable player2{engine::KeyCode::UpArrow, engine::KeyCode::DownArrow, engine::KeyCode::LeftArrow,
                                      engine::KeyCode::RightArrow, engine::KeyCode::RightShift};

    // Set up with the scene
    /// 0 the single player's pad, 1 the first of two players, 2 the second.
    int playerIndex = 0;
    engine::UILabel* playerLabel = nullptr;
    /// By index: up, down, left, right.
    std::array<TankControlButton*, 4> buttons{};
    TankControlButton* fireButton = nullptr;
    /// Steers by the joystick instead of the direction buttons (the single player's pad follows the setting).
    bool isJoystick = false;
    JoyStick* joystick = nullptr;
    /// The group of the four direction buttons.
    engine::SceneObject* keyPad = nullptr;

    // State
    KeyTable currentPlayer = player0;
    TankControlButton* lastPressedButton = nullptr;
    TankControlButton* currentPressedButton = nullptr;

    /// A button's touch state changed (it has set its own isPressedUI already).
    void OnButtonUIChangeState(TankControlButton* button, bool isPressed);
    /// Shows or hides the pad's player label.
    void HotKeyHintState(bool hintState);

    // Lifecycle
    void Awake() override;
    void Update() override;

private:
    void OnDirectionButtonPressed();
    void OnDirectionButtonReleased();
    void UpdateFireButtonStatue();
    void ShowPressed(const TankControlButton* pressed);
    void FollowOnJoystick();
    static GameDefine::Direction DirectionOf(const TankControlButton* button);
};

} // namespace game

#pragma once
// The on-screen joystick of the single player's pad: it follows one finger (or the mouse) from the press
// on its base, keeps its knob within reach of the centre and turns the drag into one of four directions,
// none inside a small dead zone. When the player steers with keys instead, the pad shows the key
// direction on it (ConfigHeadPointer).
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "game/core/Direction.h"

namespace engine {
class Transform;
class UIRoot;
} // namespace engine

namespace game {

class JoyStick : public engine::Component {
public:
    // Geometry of the base, as parts of its radius
    static constexpr float kMovingRange = 0.47f;
    static constexpr float kSensitiveRange = 0.15f;
    /// The base's radius in its own UI pixels: where ConfigHeadPointer puts the knob for a key direction.
    static constexpr float kBaseRadius = 140;
    /// How far beside the base the direction indicator sits, UI pixels.
    static constexpr float kPointerDistance = 130;

    // Set up with the scene
    /// The UI's camera: screen to world and back. Set by the scene controller when it makes the pad.
    engine::UIRoot* uiCam = nullptr;
    /// A marker on the rim of the base: measures the base's radius on screen.
    engine::Transform* testPoint = nullptr;
    engine::Transform* pointer = nullptr;
    engine::Transform* headPointer = nullptr;

    // State read by the pad
    bool isTouched = false;
    GameDefine::Direction direction() const { return _direction; }

    // Tracking
    bool useMouseDetect = false;
    engine::Touch currentTouch;
    int currentTouchID = 0;
    float radius = 0;
    engine::Vector3 center;
    engine::Vector3 joyStickPoint;
    float movingRange = 0;
    float sensitiveRange = 0;

    // Events of the base's button
    void OnJoyStickTouched();
    void OnJoyStickReleased();

    // Shown for a direction (unit vectors; zero for none)
    void ConfigHeadPointer(engine::Vector2 keyboardDirection);
    void DisplayPointer(engine::Vector2 joyStickDirection);

    /// The direction of a drag `offset` (screen pixels from the centre) with a dead zone of `deadZone`.
    static GameDefine::Direction DirectionOf(engine::Vector2 offset, float deadZone);

    // Lifecycle
    void Start() override;
    void Update() override;

private:
    void Measure();
    void FindCurrentTouch();
    bool FoundCurrentTouch();

    GameDefine::Direction _direction = GameDefine::Direction::NONE;
};

} // namespace game

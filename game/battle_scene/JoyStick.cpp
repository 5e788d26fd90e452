/*
 * Turns a held finger or the mouse into one of four directions. A press measures the base and
 * chooses what to follow; Update then moves the knob, sets the direction and places the indicator,
 * until a release puts them back to rest. The centre, radius and both ranges are shared by these
 * steps in screen pixels, so Measure has to run first. While nothing is held, ConfigHeadPointer
 * can draw a key direction, which leaves direction() unchanged.
 */
#include "game/battle_scene/JoyStick.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Convert.h"

namespace game {

using GameDefine::Convert;
using GameDefine::Direction;

namespace {

float LengthOf(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

} // namespace

// The longer axis decides. With a dead zone of 15, an offset of (30, -40) has length 50 and gives
// DOWN, while (3, 4) has length 5 and gives NONE.
Direction JoyStick::DirectionOf(engine::Vector2 offset, float deadZone)
{
    if (offset.Length() < deadZone) {
        return Direction::NONE;
    }
    // A drag at exactly 45 degrees counts as vertical.
    if (std::fabs(offset.y) >= std::fabs(offset.x)) {
        return offset.y >= 0 ? Direction::UP : Direction::DOWN;
    }
    return offset.x >= 0 ? Direction::RIGHT : Direction::LEFT;
}

void JoyStick::Start() { Measure(); }

// Without a camera the earlier values stay; without testPoint both ranges follow the earlier
// radius. A radius of 200 pixels lets the knob travel 94 and makes the dead zone 30.
void JoyStick::Measure()
{
    if (!uiCam) {
        return;
    }
    center = uiCam->WorldToScreenPoint(transform().position());
    if (testPoint) {
        radius = LengthOf(uiCam->WorldToScreenPoint(testPoint->position()) - center);
    }
    movingRange = kMovingRange * radius;
    sensitiveRange = kSensitiveRange * radius;
}

void JoyStick::OnJoyStickTouched()
{
    // Measured again at every press: the window may have been resized since the first frame.
    Measure();
    isTouched = true;
    // The choice between touch and mouse holds until the next press.
    if (engine::Input::touchCount() > 0) {
        useMouseDetect = false;
        FindCurrentTouch();
    } else {
        useMouseDetect = true;
    }
}

void JoyStick::OnJoyStickReleased()
{
    isTouched = false;
    if (pointer) {
        pointer->SetLocalPosition({0, 0, 0});
    }
    if (headPointer) {
        headPointer->SetLocalPosition({0, 0, 0});
    }
    _direction = Direction::NONE;
}

void JoyStick::FindCurrentTouch()
{
    // The finger nearest the centre; the first in the list wins a tie.
    const auto touches = engine::Input::touches();
    float nearest = 0;
    for (size_t i = 0; i < touches.size(); ++i) {
        const float distance = LengthOf(engine::Vector3(touches[i].position) - center);
        if (i == 0 || distance < nearest) {
            nearest = distance;
            currentTouch = touches[i];
        }
    }
    // The finger is remembered by id, since its place in the list can change as other fingers come
    // and go.
    currentTouchID = currentTouch.fingerId;
}

bool JoyStick::FoundCurrentTouch()
{
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.fingerId == currentTouchID) {
            currentTouch = touch;
            return true;
        }
    }
    return false;
}

void JoyStick::Update()
{
    if (!isTouched) {
        return;
    }
    engine::Vector3 followed;
    if (useMouseDetect) {
        followed = engine::Input::mousePosition();
    } else if (FoundCurrentTouch()) {
        followed = currentTouch.position;
    } else {
        // The followed finger has left the list without a release event, so the hold ends here;
        // otherwise the last direction would stay set.
        OnJoyStickReleased();
        return;
    }
    joyStickPoint = followed - center;
    const float length = LengthOf(joyStickPoint);
    if (length > movingRange) {
        // Scaling keeps the drag's angle: with a range of 94, a drag of 188 pixels is halved. The
        // finger may therefore wander off the base and still steer.
        joyStickPoint = length > 0.00001f ? joyStickPoint * (movingRange / length) : engine::Vector3{};
    }
    if (headPointer && uiCam) {
        headPointer->SetPosition(uiCam->ScreenToWorldPoint(center + joyStickPoint));
    }
    _direction = LengthOf(joyStickPoint) < sensitiveRange ? Direction::NONE
                                                            : DirectionOf(joyStickPoint.xy(), sensitiveRange);
    DisplayPointer(Convert::ToVector2(_direction));
}

void JoyStick::DisplayPointer(engine::Vector2 joyStickDirection)
{
    if (!pointer) {
        return;
    }
    // The indicator's picture points up; it is turned to point away from the centre on every side.
    if (joyStickDirection.x == 0 && joyStickDirection.y == 0) {
        pointer->SetLocalPosition({0, 0, 0});
    } else if (joyStickDirection.x != 0) {
        const bool right = joyStickDirection.x >= 0;
        pointer->SetLocalPosition({right ? kPointerDistance : -kPointerDistance, 0, 0});
        pointer->SetLocalRotation(right ? -90.0f : 90.0f);
    } else {
        const bool up = joyStickDirection.y >= 0;
        pointer->SetLocalPosition({0, up ? kPointerDistance : -kPointerDistance, 0});
        pointer->SetLocalRotation(up ? 0.0f : 180.0f);
    }
}

void JoyStick::ConfigHeadPointer(engine::Vector2 keyboardDirection)
{
    if (isTouched) {
        return;
    }
    if (headPointer) {
        // Local UI pixels are used here, not the measured screen radius: the knob sits 0.47 * 140
        // = 65.8 from the centre.
        const float reach = kMovingRange * kBaseRadius;
        headPointer->SetLocalPosition({keyboardDirection.x * reach, keyboardDirection.y * reach, 0});
    }
    DisplayPointer(keyboardDirection);
}

} // namespace game

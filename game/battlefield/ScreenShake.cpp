#include "game/battlefield/ScreenShake.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

/// Swings a second: quick enough to read as a jolt, slow enough not to blur the board.
constexpr float kSwingHz = 22.0f;

} // namespace

void ScreenShake::Awake() { _share = this; }

void ScreenShake::OnDestroy()
{
    if (_share == this) {
        _share = nullptr;
    }
}

void ScreenShake::Kick(float strength, float seconds)
{
    if (_share && GameControl::share().isScreenShake()) {
        _share->Start(strength, seconds);
    }
}

void ScreenShake::Start(float strength, float seconds)
{
    // The stronger of the two goes on: a base falling just after the player's tank is not cut short.
    const float now = isShaking() ? strength_ * left_ / length_ : 0.0f;
    if (strength < now || seconds <= 0) {
        return;
    }
    if (!isShaking()) {
        rest_ = transform().localPosition();
    }
    strength_ = strength;
    length_ = seconds;
    left_ = seconds;
}

void ScreenShake::LateUpdate()
{
    if (!isShaking()) {
        return;
    }
    left_ -= engine::Time::deltaTime();
    if (left_ <= 0) {
        left_ = 0;
        Place({0, 0});
        return;
    }
    // Two swings a little out of step, so the camera circles rather than nods; no random numbers, so a
    // seeded battle stays the same battle.
    const float t = length_ - left_;
    const float fade = left_ / length_;
    const float a = strength_ * fade * fade;
    Place({a * std::sin(2 * 3.14159265f * kSwingHz * t), a * 0.7f * std::cos(2 * 3.14159265f * kSwingHz * 1.3f * t)});
}

void ScreenShake::Place(engine::Vector2 offset)
{
    // Always from the place it stood, so it ends there to the bit.
    transform().SetLocalPosition({rest_.x + offset.x, rest_.y + offset.y, rest_.z});
    offset_ = offset;
}

} // namespace game

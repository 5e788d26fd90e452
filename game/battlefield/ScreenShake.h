#pragma once
// A short shake of the battle's camera at its big moments (the player's tank destroyed, the base fallen):
// the camera swings round its place, the swing dying away, then stands exactly where it stood. Nothing
// shakes while the player has switched screen shake off.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ScreenShake : public engine::Component {
public:
    // Strengths, in world units of the sideways swing (the upward one is 0.7 of it), and lengths, seconds
    static constexpr float kPlayerDestroyed = 3.0f;
    static constexpr float kBaseFallen = 6.0f;
    static constexpr float kSeconds = 0.45f;

    /// The shake of the running battle's camera, or null.
    static ScreenShake* share() { return _share; }
    /// Shakes the running battle's camera (when there is one and the option is on); a stronger kick
    /// while one runs takes over, a weaker one is absorbed.
    static void Kick(float strength, float seconds = kSeconds);

    // Queries
    bool isShaking() const { return left_ > 0; }
    /// The camera's offset from its place now.
    engine::Vector2 offset() const { return offset_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Start(float strength, float seconds);
    void Place(engine::Vector2 offset);

    static inline ScreenShake* _share = nullptr;
    float strength_ = 0;
    float length_ = 0;
    float left_ = 0;
    engine::Vector2 offset_{};
    engine::Vector3 rest_{};
};

} // namespace game

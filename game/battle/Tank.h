#pragma once
// The view of a tank: its picture on the battlefield, its trigger collider, shot sound, shield and smoke.
// It also picks up items: a live tank of the player's side that touches an unused item takes it.
#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "game/battlefield/SoundSwitch.h"
#include "game/battlefield/TankView.h"

namespace game {

class SmokeEffect;
class TankControl;

class Tank : public TankView, public SoundSwitch {
public:
    static constexpr float kEasyShootRadius = 12.0f;

    // Fields (index, the sprite and type number, comes from TankView)
    TankControl* owner = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::SceneObject* shieldEffect = nullptr;
    std::array<SmokeEffect*, 2> smokeEffect{};
    bool isSmoking = false;
    /// A bright spark over the tank for a moment when a hit only dents its armour; null: none.
    engine::SceneObject* hitFlash = nullptr;
    static constexpr float kHitFlashSeconds = 0.12f;

    /// The second player's tank is drawn from its own pictures, this far on from the first player's (the
    /// rules still know it by `index`).
    int pictureShift = 0;
    static constexpr int kSecondPlayerPictures = 20;

    /// "Tank<index>", the sprite's name (with the picture shift).
    std::string GetName() const { return "Tank" + std::to_string(index + pictureShift); }
    bool isShield() const;

    // Operations
    void ConfigImage(const engine::Sprite* sprite);
    void SetMapPosition(engine::Vector3 position);
    void SetAngle(float value);
    void PlayFireSound();
    void SoundSwitched(bool on) override;
    void Shield(bool state);
    void Smoke(bool state);
    /// Shows the hit flash (while the screen shake option, which covers flashes, is on).
    void HitFlash();
    bool isHitFlashing() const { return hitFlashLeft > 0; }

    // Lifecycle
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    bool isSoundOn = false;
    float hitFlashLeft = 0;
};

} // namespace game

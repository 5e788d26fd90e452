#pragma once
// A one-shot particle effect with an optional sound and an optional flash (a picture that swells and fades
// in a moment, shown only while the screen shake option is on). It can follow another object, is drawn at
// the size of what it marks, and goes back to the pool by itself once its particles and its sound have
// finished (at its usual size again).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battlefield/SoundSwitch.h"

namespace game {

class EffectControl : public engine::Component, public SoundSwitch {
public:
    /// The particles on the same object (looked up once).
    engine::ParticleSystem* effect();

    // Playing
    /// Follows `follow` (when given) from its world position, activates the effect, plays particles and sound.
    void Play(engine::SceneObject* follow);
    /// Plays `clip` on the effect's sound (when it has one) and the particles.
    void Play(std::shared_ptr<engine::AudioClip> clip);
    void Stop();
    /// The next Play is `scale` times the usual size (particles, their speed and the flash); back to 1 when
    /// the effect returns to the pool.
    void SetSize(float scale) { sizeScale = scale; }
    float size() const { return sizeScale; }
    bool isStopped();
    /// The sound it plays; none when sound was off as the effect was made or at the last switch.
    engine::AudioSource* sound() const { return _sound; }
    void SoundSwitched(bool on) override;

    // Set up with the template
    /// The flash, on a child of the effect; null: none.
    engine::SpriteRenderer* flash = nullptr;
    /// The flash's size at its largest, world units, at size 1.
    float flashSize = 0;
    static constexpr float kFlashSeconds = 0.18f;
    bool isFlashing() const { return flash && flash->sceneObject().activeSelf(); }

    // Lifecycle
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FollowTarget();
    void ApplySize();
    void UpdateFlash();
    void EndFlash();

    engine::ParticleSystem* _effect = nullptr;
    engine::AudioSource* _sound = nullptr;
    engine::ObjectHandle target;
    float sizeScale = 1;
    // The particles' own settings, read once, so a sized burst never drifts from them.
    bool hasBase = false;
    float baseStartSize = 0;
    float baseEndSize = 0;
    float baseMinSpeed = 0;
    float baseMaxSpeed = 0;
    float flashAge = 0;
};

} // namespace game

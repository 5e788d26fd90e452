#pragma once
// A one-shot particle effect with an optional sound. It can follow another object, and goes back to the
// pool by itself once its particles and its sound have finished.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class EffectControl : public engine::Component {
public:
    /// The particles on the same object (looked up once).
    engine::ParticleSystem* effect();

    // Playing
    /// Follows `follow` (when given) from its world position, activates the effect, plays particles and sound.
    void Play(engine::SceneObject* follow);
    /// Plays `clip` on the effect's sound (when it has one) and the particles.
    void Play(std::shared_ptr<engine::AudioClip> clip);
    void Stop();
    bool isStopped();
    /// The sound it plays; none when sound was off as the effect was made.
    engine::AudioSource* sound() const { return _sound; }

    // Lifecycle
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FollowTarget();

    engine::ParticleSystem* _effect = nullptr;
    engine::AudioSource* _sound = nullptr;
    engine::ObjectHandle target;
};

} // namespace game

/*
 * Runs a pooled effect from start to return. Play starts the particles and the sound, LateUpdate
 * keeps the effect on its target, and Update hands the object back once both have ended.
 */
#include "game/battlefield/EffectControl.h"

#include "game/battlefield/BufferManager.h"
#include "game/progress/GameControl.h"

namespace game {

void EffectControl::Awake()
{
    // The sound choice is made once, when the pool first makes the effect.
    if (GameControl::share().IsSoundOn()) {
        _sound = GetComponent<engine::AudioSource>();
    }
}

engine::ParticleSystem* EffectControl::effect()
{
    if (!_effect) {
        _effect = GetComponent<engine::ParticleSystem>();
    }
    return _effect;
}

void EffectControl::Play(engine::SceneObject* follow)
{
    // Replaces the target of the previous use, even with null, and moves the effect before it is
    // activated so it does not appear at its old place.
    target = engine::ObjectHandle(follow);
    FollowTarget();
    sceneObject().SetActive(true);
    if (engine::ParticleSystem* particles = effect()) {
        particles->Play();
    }
    if (_sound) {
        _sound->Play();
    }
}

// Neither activates the object nor changes the target; the caller must have it active already.
void EffectControl::Play(std::shared_ptr<engine::AudioClip> clip)
{
    if (_sound) {
        _sound->clip = std::move(clip);
        _sound->Play();
    }
    if (engine::ParticleSystem* particles = effect()) {
        particles->Play();
    }
}

void EffectControl::Stop()
{
    if (engine::ParticleSystem* particles = effect(); particles && particles->isPlaying()) {
        particles->Stop();
    }
    if (_sound && _sound->isPlaying()) {
        _sound->Stop();
    }
}

bool EffectControl::isStopped()
{
    engine::ParticleSystem* particles = effect();
    // An object without particles counts as stopped, so its sound alone decides when it goes back.
    return !particles || particles->isStopped();
}

void EffectControl::Update()
{
    if (isStopped() && (!_sound || !_sound->isPlaying())) {
        if (BufferManager* pool = BufferManager::share()) {
            pool->ReturnToBuffer(&sceneObject());
        } else {
            sceneObject().SetActive(false);
        }
    }
}

// Runs after the Update calls of the frame, so the effect takes the place the target has moved to.
void EffectControl::LateUpdate() { FollowTarget(); }

void EffectControl::FollowTarget()
{
    if (engine::SceneObject* followed = target.Get()) {
        transform().SetPosition(followed->transform().position());
    }
}

} // namespace game

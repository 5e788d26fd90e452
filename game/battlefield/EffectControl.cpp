/*
 * Runs a pooled burst of particles, sound and flash from start to finish. SetSize comes before
 * Play, which places, activates and scales the effect and starts its parts; Update then ages the
 * flash and polls particles and sound until both are done. At that point the size goes back to 1
 * and the object returns to the pool, or is merely deactivated when there is no pool.
 */
#include "game/battlefield/EffectControl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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

void EffectControl::SoundSwitched(bool on)
{
    // Stopped before the pointer is dropped, because Stop and Update reach the sound only through
    // _sound.
    if (!on && _sound && _sound->isPlaying()) {
        _sound->Stop();
    }
    _sound = on ? GetComponent<engine::AudioSource>() : nullptr;
}

engine::ParticleSystem* EffectControl::effect()
{
    if (!_effect) {
        _effect = GetComponent<engine::ParticleSystem>();
    }
    return _effect;
}

void EffectControl::ApplySize()
{
    engine::ParticleSystem* particles = effect();
    if (!particles) {
        return;
    }
    // The base is read before the first scaling, and later sizes multiply it, not the current
    // values: a start size of 4 played at 1.5 becomes 6, and the next play at 1 gives 4 again.
    if (!hasBase) {
        hasBase = true;
        baseStartSize = particles->startSize;
        baseEndSize = particles->endSize;
        baseMinSpeed = particles->minSpeed;
        baseMaxSpeed = particles->maxSpeed;
    }
    particles->startSize = baseStartSize * sizeScale;
    particles->endSize = baseEndSize * sizeScale;
    particles->minSpeed = baseMinSpeed * sizeScale;
    particles->maxSpeed = baseMaxSpeed * sizeScale;
}

void EffectControl::Play(engine::SceneObject* follow)
{
    target = engine::ObjectHandle(follow);
    // Moved before activation, so the effect does not show at its previous place.
    FollowTarget();
    sceneObject().SetActive(true);
    ApplySize();
    if (engine::ParticleSystem* particles = effect()) {
        particles->Play();
    }
    if (flash && GameControl::share().isScreenShake()) {
        flashAge = 0;
        flash->sceneObject().SetActive(true);
        UpdateFlash();
    }
    if (_sound) {
        _sound->Play();
    }
}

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
    return !particles || particles->isStopped();
}

void EffectControl::UpdateFlash()
{
    const float t = flashAge / kFlashSeconds;
    if (t >= 1) {
        EndFlash();
        return;
    }
    // Size factor and opacity run from 0.7 and 1 at t = 0, through 1.0 and 0.75 at t = 0.5,
    // towards 1.3 and 0 as t nears 1.
    const float side = flashSize * sizeScale * (0.7f + 0.6f * t);
    flash->size = {side, side};
    flash->color = {1, 1, 1, 1 - t * t};
}

void EffectControl::EndFlash()
{
    if (flash) {
        flash->sceneObject().SetActive(false);
    }
}

void EffectControl::Update()
{
    if (isFlashing()) {
        flashAge += engine::Time::deltaTime();
        UpdateFlash();
    }
    if (isStopped() && (!_sound || !_sound->isPlaying())) {
        EndFlash();
        sizeScale = 1;
        if (BufferManager* pool = BufferManager::share()) {
            pool->ReturnToBuffer(&sceneObject());
        } else {
            sceneObject().SetActive(false);
        }
    }
}

void EffectControl::LateUpdate() { FollowTarget(); }

void EffectControl::FollowTarget()
{
    // Without a target the effect stays where it last was.
    if (engine::SceneObject* followed = target.Get()) {
        transform().SetPosition(followed->transform().position());
    }
}

} // namespace game

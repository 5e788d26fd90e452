#include "game/battlefield/SmokeEffect.h"

namespace game {

engine::ParticleSystem* SmokeEffect::effect()
{
    if (!_effect) {
        _effect = GetComponent<engine::ParticleSystem>();
    }
    return _effect;
}

void SmokeEffect::Play()
{
    engine::ParticleSystem* particles = effect();
    if (particles) {
        particles->loop = true;
    }
    sceneObject().SetActive(true);
    if (particles) {
        particles->Play();
    }
}

void SmokeEffect::Stop()
{
    if (engine::ParticleSystem* particles = effect()) {
        particles->loop = false;
        particles->Stop(); // no new particles; the ones in flight live out their time
    }
}

} // namespace game

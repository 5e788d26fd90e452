#pragma once
// The looping smoke of a damaged tank, switched on and off; switched off, it dies out by itself.
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class SmokeEffect : public engine::Component {
public:
    /// The particles on the same object (looked up once).
    engine::ParticleSystem* effect();

    void Play();
    /// The particles in flight finish; the object stays active.
    void Stop();

private:
    engine::ParticleSystem* _effect = nullptr;
};

} // namespace game

#pragma once
// Bursts of sprite particles for explosions, level effects and smoke: each particle flies from the
// object's position in a random direction at a random speed in [minSpeed, maxSpeed], turning from
// startColor/startSize into endColor/endSize over its lifetime. Particles live in world space (a moving
// emitter leaves a trail) and come from a fixed pool of `count`, so nothing allocates while it plays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public Component {
public:
    // Settings (read at Play, and by the simulation each frame)
    /// The picture of every particle; atlas sprites outlive their users. None: nothing is drawn.
    const Sprite* sprite = nullptr;
    /// Particles of one burst (and the pool size).
    int count = 16;
    /// Seconds each particle lives.
    float lifetime = 0.5f;
    /// World units per second.
    float minSpeed = 10;
    float maxSpeed = 40;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    /// World units (square particles).
    float startSize = 6;
    float endSize = 2;
    /// Looping: a particle that dies is born again at the emitter until Stop, a steady stream (smoke).
    bool loop = false;
    /// Starts by itself when the component is enabled.
    bool playOnEnable = true;
    int sortingOrder = 0;

    // Control
    /// A new burst: every particle restarts at the emitter.
    void Play();
    /// No more particles are born; the ones in flight finish their lives.
    void Stop();
    /// A looping stream not stopped, or particles still in flight.
    bool isPlaying() const;
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const { return alive_; }

    ParticleSystem();
    ~ParticleSystem() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Drawing (the world renderer)
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0; ///< seconds; below 0 a stream's particle waiting for its birth (not drawn)
        bool alive = false;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    /// Colour and size of a particle at its age.
    Color ColorAt(const Particle& particle) const;
    float SizeAt(const Particle& particle) const;

private:
    /// `count` particles, made again only when the count changed.
    void MakePool();
    void Emit(Particle& particle);

    std::vector<Particle> particles_;
    int alive_ = 0;
    bool emitting_ = false; ///< between Play and Stop
};

} // namespace engine

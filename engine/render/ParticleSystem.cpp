#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

void ParticleSystem::MakePool()
{
    const auto poolSize = static_cast<size_t>(std::max(0, count));
    if (particles_.size() != poolSize) {
        particles_.assign(poolSize, Particle{}); // only when the count changes, never while it plays
    }
}

void ParticleSystem::Play()
{
    MakePool();
    const float life = std::max(lifetime, 1e-4f);
    for (size_t i = 0; i < particles_.size(); ++i) {
        Emit(particles_[i]);
        // A stream staggers its births over one lifetime instead of puffing all at once.
        if (loop) {
            particles_[i].age = -life * static_cast<float>(i) / static_cast<float>(particles_.size());
        }
    }
    alive_ = static_cast<int>(particles_.size());
    emitting_ = true;
}

void ParticleSystem::Stop() { emitting_ = false; }

bool ParticleSystem::isPlaying() const { return (emitting_ && loop && !particles_.empty()) || alive_ > 0; }

ParticleSystem::ParticleSystem() { WorldRenderer::Reserve(this); }

ParticleSystem::~ParticleSystem() { WorldRenderer::Forget(this); }

void ParticleSystem::OnEnable()
{
    WorldRenderer::Register(this, WorldRenderer::Kind::Particles);
    // Its settings are in by now: an effect made for a pool has its particles before its first burst.
    MakePool();
    if (playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    WorldRenderer::Unregister(this);
    // A pooled effect comes back quiet.
    emitting_ = false;
    for (Particle& particle : particles_) {
        particle.alive = false;
    }
    alive_ = 0;
}

void ParticleSystem::Update()
{
    // Settings changed after Play (as a scene builder does right after adding the component) take
    // effect here, once: a new pool, a new burst.
    if (emitting_ && particles_.size() != static_cast<size_t>(std::max(0, count))) {
        Play();
    }
    const float dt = Time::deltaTime();
    if (dt <= 0 || alive_ == 0) {
        return;
    }
    const float life = std::max(lifetime, 1e-4f);
    alive_ = 0;
    for (Particle& particle : particles_) {
        if (!particle.alive) {
            continue;
        }
        if (particle.age < 0) {
            particle.age += dt;
            if (particle.age >= 0) {
                const float age = particle.age;
                Emit(particle);
                particle.age = age;
            }
            ++alive_;
            continue;
        }
        particle.age += dt;
        if (particle.age >= life) {
            if (!emitting_ || !loop) {
                particle.alive = false;
                continue;
            }
            // A stream: born again at the emitter, carrying the time it overshot.
            const float overshoot = std::fmod(particle.age - life, life);
            Emit(particle);
            particle.age = overshoot;
        }
        particle.position += particle.velocity * dt;
        ++alive_;
    }
}

Color ParticleSystem::ColorAt(const Particle& particle) const
{
    const float t = std::clamp(particle.age / std::max(lifetime, 1e-4f), 0.0f, 1.0f);
    return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t), Lerp(startColor.b, endColor.b, t),
            Lerp(startColor.a, endColor.a, t)};
}

float ParticleSystem::SizeAt(const Particle& particle) const
{
    const float t = std::clamp(particle.age / std::max(lifetime, 1e-4f), 0.0f, 1.0f);
    return Lerp(startSize, endSize, t);
}

void ParticleSystem::Emit(Particle& particle)
{
    const float angle = Random::Range(0.0f, 6.2831853f);
    const float speed = Random::Range(std::min(minSpeed, maxSpeed), std::max(minSpeed, maxSpeed));
    particle.position = transform().position().xy();
    particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    particle.age = 0;
    particle.alive = true;
}

} // namespace engine

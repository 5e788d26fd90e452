#pragma once
// Trigger colliders. Every collider is a trigger: contacts are reported, nothing is pushed.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

/// World-space axis-aligned bounds.
struct Bounds2D {
    Vector2 min;
    Vector2 max;
};

/// The physics world knows a collider while it is enabled on an active object: the world tells it, so a
/// subclass's own OnEnable and OnDisable need not (but may) call these.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset;

    /// Bounds in the world: offset and size scaled by the object's lossy scale, rotated by its
    /// rotation rounded to a quarter turn (the game turns things by quarter turns only).
    virtual Bounds2D WorldBounds() const = 0;

    /// Creation order of the world's colliders (from 1, as they are added to objects): contacts are
    /// dispatched and cast ties broken in this order.
    uint32_t colliderId() const { return colliderId_; }

protected:
    /// Every collider takes part in the world's physics.
    WorldExtension* JoinWorld(World& world) override;

private:
    friend class PhysicsWorld;
    uint32_t colliderId_ = 0;
    PhysicsWorld* physics_ = nullptr; ///< the world that knows it, while registered
    int32_t registryIndex_ = -1; ///< place in the physics world's list while enabled on an active object
    uint32_t contactSerial_ = 0; ///< changes at each registration, so a re-enabled collider contacts anew
    bool isCircle_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    Bounds2D WorldBounds() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    /// The centre in the world; the radius is scaled by the larger of the lossy scale's x and y.
    Vector2 WorldCenter() const;
    float WorldRadius() const;
    Bounds2D WorldBounds() const override;
};

} // namespace engine

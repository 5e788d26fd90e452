/*
 * Turns a collider's offset and size, with its object's transform, into the world-space box or
 * circle that contacts and casts test. Both shapes take their centre from WorldOffsetCenter.
 * PhysicsWorld reuses a shape until the transform version, offset, size or radius changes, so the
 * results must depend on nothing else.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

/// Rotation rounded to a quarter turn, 0..3 counter-clockwise.
int QuarterTurns(float degrees)
{
    const long turns = std::lround(degrees / 90.0f);
    // The remainder keeps its sign: -90 degrees gives -1, which becomes 3.
    return static_cast<int>(((turns % 4) + 4) % 4);
}

Vector2 RotateQuarter(Vector2 v, int quarters)
{
    switch (quarters) {
    case 1: return {-v.y, v.x};
    case 2: return {-v.x, -v.y};
    case 3: return {v.y, -v.x};
    default: return v;
    }
}

Vector2 WorldOffsetCenter(const Collider2D& collider, const Transform& transform)
{
    const Vector3 scale = transform.lossyScale();
    // Scaled before turning: offset (1, 0) at scale (2, 1) and 90 degrees lands at (0, 2).
    const Vector2 scaled{collider.offset.x * scale.x, collider.offset.y * scale.y};
    return transform.position().xy() + RotateQuarter(scaled, QuarterTurns(transform.rotation()));
}

} // namespace

Collider2D::Collider2D() = default;

WorldExtension* Collider2D::JoinWorld(World& world) { return &PhysicsWorld::Of(world); }

// The world unregisters it on its way out; this covers a collider freed any other way.
Collider2D::~Collider2D()
{
    // Otherwise the physics world's list would keep a pointer to freed memory.
    if (physics_) {
        physics_->Unregister(*this);
    }
}

Bounds2D BoxCollider2D::WorldBounds() const
{
    const Transform& t = transform();
    const Vector2 center = WorldOffsetCenter(*this, t);
    const Vector3 scale = t.lossyScale();
    Vector2 half{std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
    // An odd turn swaps the sides: half extents (2, 1) become (1, 2).
    if (QuarterTurns(t.rotation()) % 2 == 1) {
        std::swap(half.x, half.y);
    }
    return {center - half, center + half};
}

Vector2 CircleCollider2D::WorldCenter() const { return WorldOffsetCenter(*this, transform()); }

float CircleCollider2D::WorldRadius() const
{
    const Vector3 scale = transform().lossyScale();
    // A mirrored scale still gives a positive radius: 0.5 at scale (-3, 2) is 1.5.
    return radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Bounds2D CircleCollider2D::WorldBounds() const
{
    const Vector2 center = WorldCenter();
    const float r = WorldRadius();
    return {center - Vector2{r, r}, center + Vector2{r, r}};
}

} // namespace engine

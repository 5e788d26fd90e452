#pragma once
// Queries over the enabled colliders of active objects, and the contact step.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    float distance = 0; ///< along the cast, 0 for colliders that overlap the box at its start
    Vector2 point;      ///< the centre of the box where it first touches
};

class Physics2D {
public:
    static constexpr int kAllLayers = ~0;

    /// Sweeps an axis-aligned box of `size` centred at `origin` along `direction` (normalised here) for
    /// `distance`; every collider it touches, nearest first (ties in collider creation order).
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, Vector2 direction,
                                                float distance, int layerMask = kAllLayers);
    /// The same into a caller's buffer (cleared first), so a per-frame caller allocates nothing once warm.
    static void BoxCastAll(Vector2 origin, Vector2 size, Vector2 direction, float distance,
                           std::vector<RaycastHit2D>& hits, int layerMask = kAllLayers);
};

} // namespace engine

/*
 * Forwards box casts to the physics world of the current world, the returning overload by way of
 * the one that fills a buffer.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, Vector2 direction, float distance,
                                                int layerMask)
{
    std::vector<RaycastHit2D> hits;
    BoxCastAll(origin, size, direction, distance, hits, layerMask);
    return hits;
}

void Physics2D::BoxCastAll(Vector2 origin, Vector2 size, Vector2 direction, float distance,
                           std::vector<RaycastHit2D>& hits, int layerMask)
{
    if (World* world = CurrentWorld()) {
        PhysicsWorld::Of(*world).BoxCastAll(origin, size, direction, distance, hits, layerMask);
        return;
    }
    // With no world the buffer is still emptied, or a reused one would keep the last cast's hits.
    hits.clear();
}

} // namespace engine

#pragma once
// The colliders that take part in contacts and casts (enabled, on active objects), the contact step and
// the box cast.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class PhysicsWorld {
public:
    // Registration (Collider2D's OnEnable and OnDisable)
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

    /// Finds this step's overlapping pairs and calls OnTriggerEnter for the pairs that are new since the
    /// last step, in the order of (lower collider id, higher collider id). Touching edges do not overlap.
    void ContactStep();

    void BoxCastAll(Vector2 origin, Vector2 size, Vector2 direction, float distance,
                    std::vector<RaycastHit2D>& hits, int layerMask) const;

    int colliderCount() const { return registeredCount_; }

private:
    struct Shape {
        Bounds2D bounds;
        Vector2 center; ///< circles
        float radius = 0;
        Collider2D* collider = nullptr;
    };
    struct Pair {
        uint32_t idA, idB;         ///< idA < idB
        uint32_t serialA, serialB; ///< a pair of an earlier registration is another pair
        Collider2D* a;
        Collider2D* b;
    };
    struct CellEntry {
        int32_t cellX, cellY;
        uint32_t shape;
    };
    static Shape MakeShape(Collider2D& collider);
    static bool Overlaps(const Shape& a, const Shape& b);
    void Gather();
    void FindPairs();
    void AddPairIfTouching(const Shape& a, const Shape& b);
    void DispatchNewPairs();
    static bool StillTouchable(const Collider2D& collider, uint32_t serial);

    std::vector<Collider2D*> registered_; ///< with holes where colliders left, closed at each step
    int registeredCount_ = 0;
    std::vector<Shape> shapes_;
    // Broad phase: a uniform grid hashed into buckets, counting-sorted each step (no allocation once warm).
    std::vector<CellEntry> entries_;
    std::vector<CellEntry> sortedEntries_;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> largeShapes_; ///< too many cells: tested against everything
    std::vector<Pair> pairs_;
    std::vector<Pair> previousPairs_;
    uint32_t nextSerial_ = 1;
};

} // namespace engine

#pragma once
// The colliders that take part in contacts and casts (enabled, on active objects), the contact step and
// the box cast.
#include <cstdint>
#include <vector>

#include "engine/core/WorldExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class World;

/// The world's physics: an extension the world makes when the first collider joins it.
class PhysicsWorld : public WorldExtension {
public:
    /// The physics of `world`, made on first use.
    static PhysicsWorld& Of(World& world);

    // As a world extension: only colliders join it
    void Adopted(Component& component) override { Adopt(static_cast<Collider2D&>(component)); }
    void Enabled(Component& component) override { Register(static_cast<Collider2D&>(component)); }
    void Disabled(Component& component) override { Unregister(static_cast<Collider2D&>(component)); }
    void Step() override { ContactStep(); }

    // Registration (the world: a collider added to an object, then its OnEnable and OnDisable)
    /// Gives a new collider its id, in the order they are added.
    void Adopt(Collider2D& collider) { collider.colliderId_ = nextColliderId_++; }
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

    /// Finds this step's overlapping pairs and calls OnTriggerEnter for the pairs that are new since the
    /// last step, in the order of (lower collider id, higher collider id). Touching edges do not overlap.
    /// A collider's shape is remade when its transform, offset, size or radius changed; pairs of two
    /// colliders that did not change are carried over from the last step.
    void ContactStep();

    /// Non-finite input (an infinite distance aside) is refused with a log line and no hits.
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
    /// What the contact step knows of one registered collider, kept from step to step.
    struct Body {
        Shape shape;
        const Transform* transform = nullptr; ///< the collider's, kept at hand for casts
        uint32_t transformVersion = 0; ///< the shape was made from these: it is remade when one changes
        Vector2 offset;
        Vector2 extent;      ///< a box's size, or (radius, 0)
        bool hasShape = false;
        bool live = false;   ///< takes part in this step (its object is not being destroyed)
        bool moved = false;  ///< shape or liveness changed in this step
        bool stale = false;  ///< not (rightly) in the grid: tested against movers one by one
    };
    struct Pair {
        uint32_t idA, idB;         ///< idA < idB
        uint32_t serialA, serialB; ///< a pair of an earlier registration is another pair
        uint32_t slotA, slotB;     ///< places in registered_ (stable between two grid rebuilds)
        Collider2D* a;
        Collider2D* b;
    };
    /// A pair that began touching in this step, handed out once the step is done.
    struct Contact {
        Collider2D* a;
        Collider2D* b;
        uint32_t serialA, serialB;
    };
    struct CellEntry {
        int32_t cellX, cellY;
        uint32_t slot;
    };
    struct CellRange {
        int32_t x0, y0, x1, y1;
        bool large; ///< more cells than the grid takes
    };
    static Shape MakeShape(Collider2D& collider);
    static Vector2 ExtentOf(const Collider2D& collider);
    static bool Overlaps(const Shape& a, const Shape& b);
    void Refresh();
    bool NeedsRebuild() const;
    void Rebuild();
    void FindAllPairs();
    void FindPairsOfMovers();
    void TestMoverAgainstGrid(uint32_t mover, const CellRange& cells);
    CellRange CellsOf(const Bounds2D& bounds) const;
    int32_t CellOf(float coordinate) const;
    void AddPairIfTouching(uint32_t slotA, uint32_t slotB);
    void GatherNewContacts();
    void HandOutContacts();
    static bool StillTouchable(const Collider2D& collider, uint32_t serial);
    struct Cast;
    bool ShapeIsCurrent(uint32_t slot) const;
    bool SweptCells(const Cast& cast, CellRange& cells) const;
    void ReserveScratch();
    void CastThroughGrid(const Cast& cast, const CellRange& cells, std::vector<RaycastHit2D>& hits) const;

    // Registered colliders (enabled, on active objects) and what the step knows of each, side by side.
    // A collider that leaves leaves a hole; holes are closed when the grid is rebuilt.
    std::vector<Collider2D*> registered_;
    std::vector<Body> bodies_;
    int registeredCount_ = 0;
    size_t holes_ = 0;
    std::vector<uint32_t> movedSlots_; ///< this step
    std::vector<uint32_t> staleSlots_; ///< since the last rebuild
    // Broad phase: a uniform grid hashed into buckets, counting-sorted at each rebuild (no allocation once
    // warm). Between rebuilds only the colliders that moved are tested again.
    bool gridBuilt_ = false;
    float inverseCell_ = 1;
    size_t bucketCount_ = 0;
    std::vector<CellEntry> entries_;
    std::vector<CellEntry> sortedEntries_;
    std::vector<uint32_t> bucketEnd_;
    std::vector<Pair> pairs_;
    std::vector<Pair> previousPairs_;
    // The hooks run after the step, from a list of their own: what they do (make, enable or switch off
    // colliders) may grow the lists above, never the one being walked. The scratch space a new collider
    // wants is reserved once they are done.
    std::vector<Contact> contacts_;
    bool handingOut_ = false;
    bool scratchWanted_ = false;
    uint32_t nextSerial_ = 1;
    uint32_t nextColliderId_ = 1;
    int32_t gridX0_ = 0, gridY0_ = 0, gridX1_ = -1, gridY1_ = -1; ///< the cells the grid's entries cover
    // Casts: colliders whose shape changed since the contact step are cast one by one with a new shape.
    mutable std::vector<uint32_t> castChanged_;
    mutable std::vector<uint8_t> castSkip_;
};

} // namespace engine

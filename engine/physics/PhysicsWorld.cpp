#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.extension<PhysicsWorld>(); }

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The times a ray is inside an open convex part; empty when tEnter >= tExit.
struct Span {
    float tEnter = kInfinity;
    float tExit = -kInfinity;
};

Span RayOpenBox(Vector2 o, Vector2 d, Vector2 lo, Vector2 hi)
{
    Span span{-kInfinity, kInfinity};
    const float origin[2] = {o.x, o.y};
    const float dir[2] = {d.x, d.y};
    const float low[2] = {lo.x, lo.y};
    const float high[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] == 0) {
            if (!(low[axis] < origin[axis] && origin[axis] < high[axis])) {
                return {};
            }
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / dir[axis];
        float t2 = (high[axis] - origin[axis]) / dir[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        span.tEnter = std::max(span.tEnter, t1);
        span.tExit = std::min(span.tExit, t2);
    }
    return span;
}

/// `d` is a unit vector or zero.
Span RayOpenDisk(Vector2 o, Vector2 d, Vector2 center, float radius)
{
    const Vector2 rel = o - center;
    const float c = Vector2::Dot(rel, rel) - radius * radius;
    if (d == Vector2{}) {
        return c < 0 ? Span{-kInfinity, kInfinity} : Span{};
    }
    const float b = Vector2::Dot(rel, d);
    const float disc = b * b - c;
    if (disc <= 0) {
        return {}; // a tangent only touches
    }
    const float root = std::sqrt(disc);
    return {-b - root, -b + root};
}

/// Folds one part of a shape into the earliest entry so far; true when the ray starts inside it.
bool Fold(Span span, float& earliest)
{
    if (!(span.tEnter < span.tExit) || span.tExit <= 0) {
        return false;
    }
    if (span.tEnter < 0) {
        earliest = 0;
        return true;
    }
    earliest = std::min(earliest, span.tEnter);
    return false;
}

} // namespace

// ---- Registration

void PhysicsWorld::Register(Collider2D& collider)
{
    if (collider.registryIndex_ >= 0) {
        return;
    }
    collider.isCircle_ = dynamic_cast<CircleCollider2D*>(&collider) != nullptr;
    collider.physics_ = this;
    collider.contactSerial_ = nextSerial_++;
    collider.registryIndex_ = static_cast<int32_t>(registered_.size());
    registered_.push_back(&collider);
    bodies_.emplace_back(); // no shape yet: it counts as moved in the next step
    ++registeredCount_;
    ReserveScratch();
}

void PhysicsWorld::ReserveScratch()
{
    // The steps' scratch lists grow with the colliders known, here, when a scene or a pool makes them, so
    // that a busy frame later never meets a list at a new peak (a battle allocates nothing once warm).
    // A collider covers a few grid cells and takes part in a few pairs; past that the lists still grow.
    if (handingOut_) {
        scratchWanted_ = true; // the contact list is being walked
        return;
    }
    const size_t colliders = registered_.capacity();
    if (movedSlots_.capacity() >= colliders) {
        return;
    }
    constexpr size_t kCellsPerCollider = 4;
    constexpr size_t kPairsPerCollider = 2;
    movedSlots_.reserve(colliders);
    staleSlots_.reserve(colliders);
    castChanged_.reserve(colliders);
    castSkip_.reserve(colliders);
    entries_.reserve(colliders * kCellsPerCollider);
    sortedEntries_.reserve(colliders * kCellsPerCollider);
    bucketEnd_.reserve(colliders * kCellsPerCollider * 4 + 1);
    pairs_.reserve(colliders * kPairsPerCollider);
    previousPairs_.reserve(colliders * kPairsPerCollider);
    contacts_.reserve(colliders * kPairsPerCollider);
}

void PhysicsWorld::Unregister(Collider2D& collider)
{
    if (collider.registryIndex_ < 0) {
        return;
    }
    registered_[static_cast<size_t>(collider.registryIndex_)] = nullptr;
    collider.registryIndex_ = -1;
    collider.physics_ = nullptr;
    --registeredCount_;
    ++holes_;
}

// ---- Contacts

void PhysicsWorld::ContactStep()
{
    Refresh();
    if (NeedsRebuild()) {
        Rebuild();
        FindAllPairs();
    } else {
        FindPairsOfMovers();
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });
    GatherNewContacts();
    HandOutContacts();
}

PhysicsWorld::Shape PhysicsWorld::MakeShape(Collider2D& collider)
{
    Shape shape;
    shape.collider = &collider;
    if (collider.isCircle_) {
        auto& circle = static_cast<CircleCollider2D&>(collider);
        shape.center = circle.WorldCenter();
        shape.radius = circle.WorldRadius();
        const Vector2 r{shape.radius, shape.radius};
        shape.bounds = {shape.center - r, shape.center + r};
    } else {
        shape.bounds = collider.WorldBounds();
    }
    return shape;
}

Vector2 PhysicsWorld::ExtentOf(const Collider2D& collider)
{
    if (collider.isCircle_) {
        return {static_cast<const CircleCollider2D&>(collider).radius, 0};
    }
    return static_cast<const BoxCollider2D&>(collider).size;
}

bool PhysicsWorld::Overlaps(const Shape& a, const Shape& b)
{
    const bool boundsOverlap = a.bounds.min.x < b.bounds.max.x && b.bounds.min.x < a.bounds.max.x &&
                               a.bounds.min.y < b.bounds.max.y && b.bounds.min.y < a.bounds.max.y;
    if (!boundsOverlap) {
        return false;
    }
    const bool circleA = a.collider->isCircle_;
    const bool circleB = b.collider->isCircle_;
    if (!circleA && !circleB) {
        return true;
    }
    if (circleA && circleB) {
        const Vector2 d = a.center - b.center;
        const float reach = a.radius + b.radius;
        return Vector2::Dot(d, d) < reach * reach;
    }
    const Shape& circle = circleA ? a : b;
    const Shape& box = circleA ? b : a;
    const Vector2 nearest{std::clamp(circle.center.x, box.bounds.min.x, box.bounds.max.x),
                          std::clamp(circle.center.y, box.bounds.min.y, box.bounds.max.y)};
    const Vector2 d = circle.center - nearest;
    return Vector2::Dot(d, d) < circle.radius * circle.radius;
}

void PhysicsWorld::Refresh()
{
    // Most colliders sit still: comparing what their shape was made from is far cheaper than remaking it.
    movedSlots_.clear();
    for (uint32_t slot = 0; slot < registered_.size(); ++slot) {
        Collider2D* collider = registered_[slot];
        if (!collider) {
            continue;
        }
        Body& body = bodies_[slot];
        const bool live = !collider->sceneObject().isDestroying();
        bool changed = live != body.live;
        body.live = live;
        if (live) {
            const uint32_t version = collider->transform().worldVersion();
            const Vector2 extent = ExtentOf(*collider);
            if (!body.hasShape || version != body.transformVersion || !(collider->offset == body.offset) ||
                !(extent == body.extent)) {
                body.shape = MakeShape(*collider);
                body.transform = &collider->transform();
                body.transformVersion = version;
                body.offset = collider->offset;
                body.extent = extent;
                body.hasShape = true;
                changed = true;
            }
        }
        body.moved = changed;
        if (changed) {
            movedSlots_.push_back(slot);
            if (!body.stale) {
                body.stale = true;
                staleSlots_.push_back(slot);
            }
        }
    }
}

bool PhysicsWorld::NeedsRebuild() const
{
    // Every mover is tested against every stale collider: rebuild before that list grows long.
    const size_t size = registered_.size();
    return !gridBuilt_ || staleSlots_.size() > 32 + size / 8 || holes_ > 32 + size / 4;
}

namespace {

constexpr int kMaxCellsPerShape = 64;

uint32_t CellHash(int32_t x, int32_t y)
{
    // Neighbouring cells must land in unrelated buckets: mix all the bits (a murmur finaliser).
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

} // namespace

int32_t PhysicsWorld::CellOf(float coordinate) const
{
    // Clamped, and NaN (a position gone wrong in game code) sent to one far cell: never an undefined cast.
    const float cell = std::floor(coordinate * inverseCell_);
    if (!(cell > -1.0e9f)) {
        return -1'000'000'000;
    }
    return static_cast<int32_t>(std::min(cell, 1.0e9f));
}

PhysicsWorld::CellRange PhysicsWorld::CellsOf(const Bounds2D& bounds) const
{
    CellRange range{CellOf(bounds.min.x), CellOf(bounds.min.y), CellOf(bounds.max.x), CellOf(bounds.max.y), false};
    range.large = static_cast<int64_t>(range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) > kMaxCellsPerShape;
    return range;
}

void PhysicsWorld::Rebuild()
{
    // Close the holes, so that slots stay dense until the next rebuild.
    size_t kept = 0;
    for (size_t slot = 0; slot < registered_.size(); ++slot) {
        if (Collider2D* collider = registered_[slot]) {
            collider->registryIndex_ = static_cast<int32_t>(kept);
            registered_[kept] = collider;
            bodies_[kept] = bodies_[slot];
            ++kept;
        }
    }
    registered_.resize(kept);
    bodies_.resize(kept);
    holes_ = 0;
    staleSlots_.clear();

    // Cells twice an average collider: most colliders cover one to four cells, each cell holds a few.
    double extent = 0;
    size_t live = 0;
    for (const Body& body : bodies_) {
        if (body.live) {
            const Bounds2D& b = body.shape.bounds;
            extent += std::max(b.max.x - b.min.x, b.max.y - b.min.y);
            ++live;
        }
    }
    const double average = live > 0 ? extent / static_cast<double>(live) : 1.0;
    inverseCell_ = 1.0f / std::max(2.0f * static_cast<float>(average), 1e-3f);

    entries_.clear();
    for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
        Body& body = bodies_[slot];
        body.stale = false;
        if (!body.live) {
            continue; // it moves (comes back to life) before it can touch anything
        }
        const CellRange cells = CellsOf(body.shape.bounds);
        if (cells.large) {
            body.stale = true; // kept out of the grid: tested against movers one by one
            staleSlots_.push_back(slot);
            continue;
        }
        for (int32_t y = cells.y0; y <= cells.y1; ++y) {
            for (int32_t x = cells.x0; x <= cells.x1; ++x) {
                entries_.push_back({x, y, slot});
            }
        }
    }

    gridX0_ = gridY0_ = std::numeric_limits<int32_t>::max();
    gridX1_ = gridY1_ = std::numeric_limits<int32_t>::min();
    for (const CellEntry& entry : entries_) {
        gridX0_ = std::min(gridX0_, entry.cellX);
        gridY0_ = std::min(gridY0_, entry.cellY);
        gridX1_ = std::max(gridX1_, entry.cellX);
        gridY1_ = std::max(gridY1_, entry.cellY);
    }

    // Counting sort of the entries by bucket.
    bucketCount_ = 16;
    while (bucketCount_ < entries_.size() * 2) {
        bucketCount_ *= 2;
    }
    bucketEnd_.assign(bucketCount_ + 1, 0);
    for (const CellEntry& entry : entries_) {
        ++bucketEnd_[(CellHash(entry.cellX, entry.cellY) & (bucketCount_ - 1)) + 1];
    }
    for (size_t b = 0; b < bucketCount_; ++b) {
        bucketEnd_[b + 1] += bucketEnd_[b];
    }
    sortedEntries_.resize(entries_.size());
    for (const CellEntry& entry : entries_) {
        sortedEntries_[bucketEnd_[CellHash(entry.cellX, entry.cellY) & (bucketCount_ - 1)]++] = entry;
    }
    // bucketEnd_[b] now ends bucket b, which begins where bucket b - 1 ends.
    gridBuilt_ = true;
}

void PhysicsWorld::FindAllPairs()
{
    pairs_.clear();
    for (size_t b = 0; b < bucketCount_; ++b) {
        const uint32_t begin = b == 0 ? 0 : bucketEnd_[b - 1];
        const uint32_t end = bucketEnd_[b];
        for (uint32_t i = begin; i < end; ++i) {
            const CellEntry& first = sortedEntries_[i];
            for (uint32_t j = i + 1; j < end; ++j) {
                const CellEntry& second = sortedEntries_[j];
                if (first.cellX != second.cellX || first.cellY != second.cellY) {
                    continue;
                }
                const Bounds2D& a = bodies_[first.slot].shape.bounds;
                const Bounds2D& c = bodies_[second.slot].shape.bounds;
                // Two colliders share several cells: count the pair only in the cell of their common corner.
                if (CellOf(std::max(a.min.x, c.min.x)) == first.cellX &&
                    CellOf(std::max(a.min.y, c.min.y)) == first.cellY) {
                    AddPairIfTouching(first.slot, second.slot);
                }
            }
        }
    }
    // The ones too large for the grid (all stale now) against everything; a pair of two from the earlier.
    for (uint32_t large : staleSlots_) {
        for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
            const Body& other = bodies_[slot];
            if (slot != large && other.live && !(other.stale && slot < large)) {
                AddPairIfTouching(large, slot);
            }
        }
    }
}

void PhysicsWorld::FindPairsOfMovers()
{
    // Pairs of two colliders that did not change stand as they were.
    pairs_.clear();
    for (const Pair& pair : previousPairs_) {
        const Body& a = bodies_[pair.slotA];
        const Body& b = bodies_[pair.slotB];
        if (registered_[pair.slotA] && registered_[pair.slotB] && a.live && b.live && !a.moved && !b.moved) {
            pairs_.push_back(pair);
        }
    }
    // Each pair with a mover is tested once: against a collider that did not move from the mover, between
    // two movers from the earlier slot.
    for (uint32_t mover : movedSlots_) {
        if (!bodies_[mover].live) {
            continue;
        }
        const CellRange cells = CellsOf(bodies_[mover].shape.bounds);
        if (cells.large) {
            for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
                const Body& other = bodies_[slot];
                if (slot != mover && registered_[slot] && other.live && !(other.moved && slot < mover)) {
                    AddPairIfTouching(mover, slot);
                }
            }
            continue;
        }
        TestMoverAgainstGrid(mover, cells);
        for (uint32_t slot : staleSlots_) {
            const Body& other = bodies_[slot];
            if (slot != mover && registered_[slot] && other.live && !(other.moved && slot < mover)) {
                AddPairIfTouching(mover, slot);
            }
        }
    }
}

void PhysicsWorld::TestMoverAgainstGrid(uint32_t mover, const CellRange& cells)
{
    const Bounds2D& bounds = bodies_[mover].shape.bounds;
    for (int32_t y = cells.y0; y <= cells.y1; ++y) {
        for (int32_t x = cells.x0; x <= cells.x1; ++x) {
            const size_t b = CellHash(x, y) & (bucketCount_ - 1);
            const uint32_t begin = b == 0 ? 0 : bucketEnd_[b - 1];
            for (uint32_t i = begin; i < bucketEnd_[b]; ++i) {
                const CellEntry& entry = sortedEntries_[i];
                const Body& other = bodies_[entry.slot];
                // Stale colliders (this mover among them) are tested one by one instead.
                if (entry.cellX != x || entry.cellY != y || other.stale || !registered_[entry.slot] || !other.live) {
                    continue;
                }
                const Bounds2D& c = other.shape.bounds;
                if (CellOf(std::max(bounds.min.x, c.min.x)) == x && CellOf(std::max(bounds.min.y, c.min.y)) == y) {
                    AddPairIfTouching(mover, entry.slot);
                }
            }
        }
    }
}

void PhysicsWorld::AddPairIfTouching(uint32_t slotA, uint32_t slotB)
{
    const Shape& a = bodies_[slotA].shape;
    const Shape& b = bodies_[slotB].shape;
    if (&a.collider->sceneObject() == &b.collider->sceneObject() || !Overlaps(a, b)) {
        return;
    }
    Collider2D* first = a.collider;
    Collider2D* second = b.collider;
    if (second->colliderId_ < first->colliderId_) {
        std::swap(first, second);
        std::swap(slotA, slotB);
    }
    pairs_.push_back({first->colliderId_, second->colliderId_, first->contactSerial_, second->contactSerial_, slotA,
                      slotB, first, second});
}

bool PhysicsWorld::StillTouchable(const Collider2D& collider, uint32_t serial)
{
    return collider.registryIndex_ >= 0 && collider.contactSerial_ == serial &&
           !collider.sceneObject().isDestroying();
}

void PhysicsWorld::GatherNewContacts()
{
    contacts_.clear();
    size_t before = 0;
    for (const Pair& pair : pairs_) {
        while (before < previousPairs_.size() &&
               (previousPairs_[before].idA < pair.idA ||
                (previousPairs_[before].idA == pair.idA && previousPairs_[before].idB < pair.idB))) {
            ++before;
        }
        const bool known = before < previousPairs_.size() && previousPairs_[before].idA == pair.idA &&
                           previousPairs_[before].idB == pair.idB &&
                           previousPairs_[before].serialA == pair.serialA &&
                           previousPairs_[before].serialB == pair.serialB;
        if (!known) {
            contacts_.push_back({pair.a, pair.b, pair.serialA, pair.serialB});
        }
    }
    previousPairs_.swap(pairs_);
}

void PhysicsWorld::HandOutContacts()
{
    handingOut_ = true;
    for (const Contact& contact : contacts_) {
        // An earlier contact's handler may have switched either side off.
        if (!StillTouchable(*contact.a, contact.serialA) || !StillTouchable(*contact.b, contact.serialB)) {
            continue;
        }
        SceneObject& objectA = contact.a->sceneObject();
        for (size_t k = 0; k < objectA.components().size(); ++k) {
            objectA.components()[k]->OnTriggerEnter(*contact.b);
        }
        SceneObject& objectB = contact.b->sceneObject();
        for (size_t k = 0; k < objectB.components().size(); ++k) {
            objectB.components()[k]->OnTriggerEnter(*contact.a);
        }
    }
    handingOut_ = false;
    if (std::exchange(scratchWanted_, false)) {
        ReserveScratch();
    }
}

// ---- Casts

struct PhysicsWorld::Cast {
    Vector2 origin;
    Vector2 direction; ///< unit, or zero
    Vector2 half;
    float distance;
    uint32_t layerMask;
};

namespace {

/// Adds the collider to the hits when the cast box meets its shape (bounds, or centre and radius).
void CastAgainst(Collider2D& collider, bool isCircle, const Bounds2D& bounds, Vector2 center, float radius,
                 Vector2 origin, Vector2 d, Vector2 half, float distance, std::vector<RaycastHit2D>& hits)
{
    float earliest = kInfinity;
    bool inside;
    if (isCircle) {
        if (!(radius > 0)) {
            return;
        }
        // The swept box touches the circle inside a rounded rectangle: two slabs and four corner discs.
        const Vector2 c = center;
        const float r = radius;
        const Vector2 wide{half.x + r, half.y};
        const Vector2 tall{half.x, half.y + r};
        inside = Fold(RayOpenBox(origin, d, c - wide, c + wide), earliest);
        inside = Fold(RayOpenBox(origin, d, c - tall, c + tall), earliest) || inside;
        for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{-half.x, half.y},
                               Vector2{half.x, half.y}}) {
            inside = Fold(RayOpenDisk(origin, d, c + corner, r), earliest) || inside;
        }
    } else {
        inside = Fold(RayOpenBox(origin, d, bounds.min - half, bounds.max + half), earliest);
    }
    if (inside) {
        hits.push_back({&collider, 0, origin});
    } else if (earliest < distance) {
        hits.push_back({&collider, earliest, origin + d * earliest});
    }
}

bool CastSees(const Collider2D& collider, uint32_t layerMask)
{
    if (collider.sceneObject().isDestroying()) {
        return false;
    }
    const int layer = collider.sceneObject().layer();
    return layer >= 0 && layer <= 31 && (layerMask & (1u << layer));
}

} // namespace

void PhysicsWorld::BoxCastAll(Vector2 origin, Vector2 size, Vector2 direction, float distance,
                              std::vector<RaycastHit2D>& hits, int layerMask) const
{
    hits.clear();
    const auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (!finite(origin) || !finite(size) || !finite(direction) || std::isnan(distance)) {
        // A position gone wrong in game code: better no hits than every collider at distance 0.
        Log::Warning("BoxCastAll with a non-finite origin, size, direction or distance refused");
        return;
    }
    const float length = direction.Length();
    Vector2 d{};
    if (length > 0 && std::isfinite(length)) {
        d = direction / length;
    } else {
        distance = 0;
    }
    if (!(distance > 0)) {
        distance = 0; // also NaN: only what overlaps at the start
    }
    const Cast cast{origin, d, {std::fabs(size.x) / 2, std::fabs(size.y) / 2}, distance,
                    static_cast<uint32_t>(layerMask)};

    // The contact step's shapes serve, except for colliders changed since (moved in this frame, or new):
    // finding those compares what each shape was made from, far cheaper than remaking every shape.
    castChanged_.clear();
    castSkip_.assign(registered_.size(), 0);
    for (uint32_t slot = 0; slot < registered_.size(); ++slot) {
        if (registered_[slot] && !ShapeIsCurrent(slot)) {
            castChanged_.push_back(slot);
            castSkip_[slot] = 1;
        }
    }
    CellRange cells{};
    if (gridBuilt_ && SweptCells(cast, cells)) {
        CastThroughGrid(cast, cells, hits);
    } else {
        for (uint32_t slot = 0; slot < registered_.size(); ++slot) {
            Collider2D* collider = registered_[slot];
            if (collider && !castSkip_[slot] && CastSees(*collider, cast.layerMask)) {
                const Shape& s = bodies_[slot].shape;
                CastAgainst(*collider, collider->isCircle_, s.bounds, s.center, s.radius, origin, d, cast.half,
                            distance, hits);
            }
        }
    }
    for (uint32_t slot : castChanged_) {
        Collider2D& collider = *registered_[slot];
        if (CastSees(collider, cast.layerMask)) {
            const Shape s = MakeShape(collider);
            CastAgainst(collider, collider.isCircle_, s.bounds, s.center, s.radius, origin, d, cast.half, distance,
                        hits);
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->colliderId() < b.collider->colliderId();
    });
}

bool PhysicsWorld::ShapeIsCurrent(uint32_t slot) const
{
    const Body& body = bodies_[slot];
    const Collider2D& collider = *registered_[slot];
    return body.hasShape && body.live && body.transform->worldVersion() == body.transformVersion &&
           collider.offset == body.offset && ExtentOf(collider) == body.extent;
}

bool PhysicsWorld::SweptCells(const Cast& cast, CellRange& cells) const
{
    const Vector2 o = cast.origin;
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(cast.half.x) || !std::isfinite(cast.half.y)) {
        return false; // every collider is tested, as the math decides what such a cast meets
    }
    // The box's path, padded against rounding; an axis the cast does not move along stays where it is.
    const float endX = cast.direction.x == 0 ? o.x : o.x + cast.direction.x * cast.distance;
    const float endY = cast.direction.y == 0 ? o.y : o.y + cast.direction.y * cast.distance;
    const float padX = 1e-3f + 1e-5f * (std::fabs(o.x) + cast.half.x);
    const float padY = 1e-3f + 1e-5f * (std::fabs(o.y) + cast.half.y);
    const Bounds2D path{{std::min(o.x, endX) - cast.half.x - padX, std::min(o.y, endY) - cast.half.y - padY},
                        {std::max(o.x, endX) + cast.half.x + padX, std::max(o.y, endY) + cast.half.y + padY}};
    cells = {std::max(CellOf(path.min.x), gridX0_), std::max(CellOf(path.min.y), gridY0_),
             std::min(CellOf(path.max.x), gridX1_), std::min(CellOf(path.max.y), gridY1_), false};
    if (cells.x0 > cells.x1 || cells.y0 > cells.y1) {
        return true; // nothing in the grid is near
    }
    // A path over more cells than there are entries (a long diagonal) is cheaper tested collider by collider.
    const int64_t count = static_cast<int64_t>(cells.x1 - cells.x0 + 1) * (cells.y1 - cells.y0 + 1);
    return count <= static_cast<int64_t>(sortedEntries_.size());
}

void PhysicsWorld::CastThroughGrid(const Cast& cast, const CellRange& cells, std::vector<RaycastHit2D>& hits) const
{
    if (cells.x0 <= cells.x1 && cells.y0 <= cells.y1) {
        for (int32_t y = cells.y0; y <= cells.y1; ++y) {
            for (int32_t x = cells.x0; x <= cells.x1; ++x) {
                const size_t b = CellHash(x, y) & (bucketCount_ - 1);
                const uint32_t begin = b == 0 ? 0 : bucketEnd_[b - 1];
                for (uint32_t i = begin; i < bucketEnd_[b]; ++i) {
                    const CellEntry& entry = sortedEntries_[i];
                    // Stale colliders are not rightly in the grid and changed ones not at all: both follow.
                    if (entry.cellX != x || entry.cellY != y || !registered_[entry.slot] || castSkip_[entry.slot] ||
                        bodies_[entry.slot].stale) {
                        continue;
                    }
                    const Shape& s = bodies_[entry.slot].shape;
                    // A collider over several cells of the path counts in the first of them only.
                    if (std::max(CellOf(s.bounds.min.x), cells.x0) != x ||
                        std::max(CellOf(s.bounds.min.y), cells.y0) != y) {
                        continue;
                    }
                    Collider2D& collider = *registered_[entry.slot];
                    if (CastSees(collider, cast.layerMask)) {
                        CastAgainst(collider, collider.isCircle_, s.bounds, s.center, s.radius, cast.origin,
                                    cast.direction, cast.half, cast.distance, hits);
                    }
                }
            }
        }
    }
    for (uint32_t slot : staleSlots_) {
        Collider2D* collider = registered_[slot];
        if (collider && !castSkip_[slot] && CastSees(*collider, cast.layerMask)) {
            const Shape& s = bodies_[slot].shape;
            CastAgainst(*collider, collider->isCircle_, s.bounds, s.center, s.radius, cast.origin, cast.direction,
                        cast.half, cast.distance, hits);
        }
    }
}

} // namespace engine

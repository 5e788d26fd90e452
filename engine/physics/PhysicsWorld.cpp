#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"

namespace engine {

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
    collider.contactSerial_ = nextSerial_++;
    collider.registryIndex_ = static_cast<int32_t>(registered_.size());
    registered_.push_back(&collider);
    ++registeredCount_;
}

void PhysicsWorld::Unregister(Collider2D& collider)
{
    if (collider.registryIndex_ < 0) {
        return;
    }
    registered_[static_cast<size_t>(collider.registryIndex_)] = nullptr;
    collider.registryIndex_ = -1;
    --registeredCount_;
}

// ---- Contacts

void PhysicsWorld::ContactStep()
{
    Gather();
    FindPairs();
    DispatchNewPairs();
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

void PhysicsWorld::Gather()
{
    shapes_.clear();
    size_t kept = 0;
    for (Collider2D* collider : registered_) {
        if (collider) {
            collider->registryIndex_ = static_cast<int32_t>(kept);
            registered_[kept++] = collider;
            if (!collider->sceneObject().isDestroying()) {
                shapes_.push_back(MakeShape(*collider));
            }
        }
    }
    registered_.resize(kept);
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

int32_t CellOf(float coordinate, float inverseCell)
{
    const float cell = std::floor(coordinate * inverseCell);
    return static_cast<int32_t>(std::clamp(cell, -1.0e9f, 1.0e9f));
}

} // namespace

void PhysicsWorld::FindPairs()
{
    pairs_.clear();
    entries_.clear();
    largeShapes_.clear();
    if (shapes_.size() < 2) {
        return;
    }
    // Cells twice an average collider: most colliders cover one to four cells, each cell holds a few.
    double extent = 0;
    for (const Shape& shape : shapes_) {
        extent += std::max(shape.bounds.max.x - shape.bounds.min.x, shape.bounds.max.y - shape.bounds.min.y);
    }
    const float cellSize = std::max(2.0f * static_cast<float>(extent / static_cast<double>(shapes_.size())), 1e-3f);
    const float inverseCell = 1.0f / cellSize;

    for (uint32_t i = 0; i < shapes_.size(); ++i) {
        const Bounds2D& b = shapes_[i].bounds;
        const int32_t x0 = CellOf(b.min.x, inverseCell), x1 = CellOf(b.max.x, inverseCell);
        const int32_t y0 = CellOf(b.min.y, inverseCell), y1 = CellOf(b.max.y, inverseCell);
        if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerShape) {
            largeShapes_.push_back(i);
            continue;
        }
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                entries_.push_back({x, y, i});
            }
        }
    }

    // Counting sort of the entries by bucket.
    size_t buckets = 16;
    while (buckets < entries_.size() * 2) {
        buckets *= 2;
    }
    bucketStart_.assign(buckets + 1, 0);
    for (const CellEntry& entry : entries_) {
        ++bucketStart_[(CellHash(entry.cellX, entry.cellY) & (buckets - 1)) + 1];
    }
    for (size_t b = 0; b < buckets; ++b) {
        bucketStart_[b + 1] += bucketStart_[b];
    }
    sortedEntries_.resize(entries_.size());
    for (const CellEntry& entry : entries_) {
        sortedEntries_[bucketStart_[CellHash(entry.cellX, entry.cellY) & (buckets - 1)]++] = entry;
    }
    // bucketStart_[b] now ends bucket b, which begins where bucket b - 1 ends.
    for (size_t b = 0; b < buckets; ++b) {
        const uint32_t begin = b == 0 ? 0 : bucketStart_[b - 1];
        const uint32_t end = bucketStart_[b];
        for (uint32_t i = begin; i < end; ++i) {
            const CellEntry& first = sortedEntries_[i];
            for (uint32_t j = i + 1; j < end; ++j) {
                const CellEntry& second = sortedEntries_[j];
                if (first.cellX != second.cellX || first.cellY != second.cellY) {
                    continue;
                }
                const Shape& a = shapes_[first.shape];
                const Shape& c = shapes_[second.shape];
                // Two colliders share several cells: count the pair only in the cell of their common corner.
                const int32_t cornerX = CellOf(std::max(a.bounds.min.x, c.bounds.min.x), inverseCell);
                const int32_t cornerY = CellOf(std::max(a.bounds.min.y, c.bounds.min.y), inverseCell);
                if (cornerX == first.cellX && cornerY == first.cellY) {
                    AddPairIfTouching(a, c);
                }
            }
        }
    }
    for (size_t k = 0; k < largeShapes_.size(); ++k) {
        const Shape& large = shapes_[largeShapes_[k]];
        for (uint32_t i = 0; i < shapes_.size(); ++i) {
            const bool otherLarge = std::find(largeShapes_.begin(), largeShapes_.end(), i) != largeShapes_.end();
            // A pair of two large ones is tested once, from the earlier of them.
            if (i == largeShapes_[k] || (otherLarge && i < largeShapes_[k])) {
                continue;
            }
            AddPairIfTouching(large, shapes_[i]);
        }
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });
}

void PhysicsWorld::AddPairIfTouching(const Shape& a, const Shape& b)
{
    if (&a.collider->sceneObject() == &b.collider->sceneObject() || !Overlaps(a, b)) {
        return;
    }
    Collider2D* first = a.collider;
    Collider2D* second = b.collider;
    if (second->colliderId_ < first->colliderId_) {
        std::swap(first, second);
    }
    pairs_.push_back({first->colliderId_, second->colliderId_, first->contactSerial_, second->contactSerial_, first,
                      second});
}

bool PhysicsWorld::StillTouchable(const Collider2D& collider, uint32_t serial)
{
    return collider.registryIndex_ >= 0 && collider.contactSerial_ == serial &&
           !collider.sceneObject().isDestroying();
}

void PhysicsWorld::DispatchNewPairs()
{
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
        if (known) {
            continue;
        }
        // An earlier contact's handler may have switched either side off.
        if (!StillTouchable(*pair.a, pair.serialA) || !StillTouchable(*pair.b, pair.serialB)) {
            continue;
        }
        SceneObject& objectA = pair.a->sceneObject();
        for (size_t k = 0; k < objectA.components().size(); ++k) {
            objectA.components()[k]->OnTriggerEnter(*pair.b);
        }
        SceneObject& objectB = pair.b->sceneObject();
        for (size_t k = 0; k < objectB.components().size(); ++k) {
            objectB.components()[k]->OnTriggerEnter(*pair.a);
        }
    }
    previousPairs_.swap(pairs_);
}

// ---- Casts

void PhysicsWorld::BoxCastAll(Vector2 origin, Vector2 size, Vector2 direction, float distance,
                              std::vector<RaycastHit2D>& hits, int layerMask) const
{
    hits.clear();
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
    const Vector2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    for (Collider2D* collider : registered_) {
        if (!collider || collider->sceneObject().isDestroying()) {
            continue;
        }
        const int layer = collider->sceneObject().layer();
        if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(layerMask) & (1u << layer))) {
            continue;
        }
        const Shape shape = MakeShape(*collider);
        float earliest = kInfinity;
        bool inside;
        if (collider->isCircle_) {
            if (!(shape.radius > 0)) {
                continue;
            }
            // The swept box touches the circle inside a rounded rectangle: two slabs and four corner discs.
            const Vector2 c = shape.center;
            const float r = shape.radius;
            const Vector2 wide{half.x + r, half.y};
            const Vector2 tall{half.x, half.y + r};
            inside = Fold(RayOpenBox(origin, d, c - wide, c + wide), earliest);
            inside = Fold(RayOpenBox(origin, d, c - tall, c + tall), earliest) || inside;
            for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{-half.x, half.y},
                                   Vector2{half.x, half.y}}) {
                inside = Fold(RayOpenDisk(origin, d, c + corner, r), earliest) || inside;
            }
        } else {
            inside = Fold(RayOpenBox(origin, d, shape.bounds.min - half, shape.bounds.max + half), earliest);
        }
        if (inside) {
            hits.push_back({collider, 0, origin});
        } else if (earliest < distance) {
            hits.push_back({collider, earliest, origin + d * earliest});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->colliderId() < b.collider->colliderId();
    });
}

} // namespace engine

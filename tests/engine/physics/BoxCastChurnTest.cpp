// The box cast against a plain every-collider reference, over a long seeded run in which colliders move,
// turn, grow, change layer, switch off and on, are destroyed and made, some under moving parents, and
// change again after the contact step and before the casts: whatever the cast takes from the contact
// step's shapes and grid, it must meet exactly the reference's colliders, nearest first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

// Stands for "never met" as an entry time and for "no limit" as a cast distance.
constexpr float kInf = std::numeric_limits<float>::infinity();

/// Entry time of a ray into an open box, or infinity; `inside` when the ray starts in it.
float EnterOpenBox(Vector2 o, Vector2 d, Vector2 lo, Vector2 hi, bool& inside)
{
    // Clips the ray against the box one axis at a time, keeping the latest entry and the earliest
    // exit. From the origin along +x, a box from x 2 to 4 and y -1 to 1 gives entry 2 and exit 4.
    float enter = -kInf;
    float exit = kInf;
    const float origin[2] = {o.x, o.y};
    const float dir[2] = {d.x, d.y};
    const float low[2] = {lo.x, lo.y};
    const float high[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        // No movement on this axis: dividing would give infinities or NaN, so only the position
        // counts. The comparison is strict, hence a ray that slides along an edge misses. With a
        // zero direction both axes end up here, and the result is a plain overlap test.
        if (dir[axis] == 0) {
            if (!(low[axis] < origin[axis] && origin[axis] < high[axis])) {
                return kInf;
            }
            continue;
        }
        const float t1 = (low[axis] - origin[axis]) / dir[axis];
        const float t2 = (high[axis] - origin[axis]) / dir[axis];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
    }
    // An entry not before the exit means that the ray passes by or only grazes a corner; an exit
    // at or before 0 means that the box lies behind.
    if (!(enter < exit) || exit <= 0) {
        return kInf;
    }
    // Added to the caller's flag and not assigned, so one flag can gather the answer over several
    // shapes. A start exactly on the edge, moving in, has entry 0 and does not count as inside.
    inside = inside || enter < 0;
    return std::max(enter, 0.0f);
}

float EnterOpenDisk(Vector2 o, Vector2 d, Vector2 c, float r, bool& inside)
{
    const Vector2 rel = o - c;
    const float k = Vector2::Dot(rel, rel) - r * r;
    if (d == Vector2{}) {
        inside = inside || k < 0;
        return k < 0 ? 0 : kInf;
    }
    // With d of length 1 the entry and exit solve t² + 2bt + k = 0. For a disk of radius 2 five
    // units ahead, k = 21, b = -5 and disc = 4, which gives entry 3 and exit 7. A disc of 0 is a
    // tangent, which misses an open disk.
    const float b = Vector2::Dot(rel, d);
    const float disc = b * b - k;
    if (disc <= 0) {
        return kInf;
    }
    const float enter = -b - std::sqrt(disc);
    const float exit = -b + std::sqrt(disc);
    if (exit <= 0) {
        return kInf;
    }
    inside = inside || enter < 0;
    return std::max(enter, 0.0f);
}

/// Every switched-on collider on the mask, tested with shapes made now: collider id -> distance.
std::map<uint32_t, float> Reference(const std::vector<Collider2D*>& colliders, Vector2 o, Vector2 size,
                                    Vector2 direction, float distance, int mask)
{
    // The direction is normalised so that times are distances. Without a direction or a positive
    // distance the limit becomes 0, and as no entry is below 0, only colliders that already
    // overlap the box are kept.
    const float length = direction.Length();
    const Vector2 d = length > 0 ? direction / length : Vector2{};
    if (!(length > 0) || !(distance > 0)) {
        distance = 0;
    }
    // Casting a box against a shape equals casting its centre as a ray against the shape grown by
    // half the box's size, so everything below works on grown shapes.
    const Vector2 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    std::map<uint32_t, float> hits;
    for (Collider2D* collider : colliders) {
        const int layer = collider->sceneObject().layer();
        if (!collider->isActiveAndEnabled() || collider->sceneObject().isDestroying() || !(mask & (1 << layer))) {
            continue;
        }
        bool inside = false;
        float t;
        if (const auto* circle = dynamic_cast<const CircleCollider2D*>(collider)) {
            const Vector2 c = circle->WorldCenter();
            const float r = circle->WorldRadius();
            // A circle grown by a box is a rounded rectangle, built here from two crossed boxes
            // and a disk at each corner. For half sizes of 1 and a radius of 0.5 the boxes reach
            // 1.5 by 1 and 1 by 1.5, and the disks sit at (±1, ±1). The earliest entry into any
            // piece is the entry into the whole.
            t = EnterOpenBox(o, d, c - Vector2{half.x + r, half.y}, c + Vector2{half.x + r, half.y}, inside);
            t = std::min(t, EnterOpenBox(o, d, c - Vector2{half.x, half.y + r}, c + Vector2{half.x, half.y + r},
                                         inside));
            for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{-half.x, half.y},
                                   Vector2{half.x, half.y}}) {
                t = std::min(t, EnterOpenDisk(o, d, c + corner, r, inside));
            }
        } else {
            // The world bounds are axis-aligned and match the box itself only at quarter turns,
            // which is why the churn turns objects by 90 degrees and by nothing else.
            const Bounds2D b = collider->WorldBounds();
            t = EnterOpenBox(o, d, b.min - half, b.max + half, inside);
        }
        if (inside) {
            hits[collider->colliderId()] = 0;
        } else if (t < distance) {
            // Strict, so a collider that is only reached at the very end of the cast is not met.
            hits[collider->colliderId()] = t;
        }
    }
    return hits;
}

} // namespace

TEST(BoxCastChurnTest, CastsMatchAnEveryColliderReferenceThroughMovesAfterTheStepAndChurn)
{
    Engine engine;
    HeadlessRunner run(engine);
    // The fixed seed makes a failure repeatable. The standard fixes the engine's numbers but not
    // how the distributions use them, so another standard library may produce a different run.
    std::mt19937 rng(2024);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    // Rounds to the nearest half: 1.3 becomes 2.6, then 3, then 1.5. Positions and sizes on this
    // raster make exact touching common, which is where open and closed shapes differ.
    auto onHalves = [&](float a, float b) { return std::round(uniform(a, b) * 2) / 2; }; // edges often touch

    std::vector<SceneObject*> parents;
    for (int i = 0; i < 6; ++i) {
        parents.push_back(CreateObject("parent"));
        parents.back()->transform().SetLocalPosition({onHalves(0, 60), onHalves(0, 60), 0});
    }
    std::vector<Collider2D*> colliders;
    auto make = [&] {
        SceneObject* parent = chance(0.2) ? parents[rng() % parents.size()] : nullptr;
        SceneObject* object = CreateObject("o", parent);
        object->SetLayer(static_cast<int>(rng() % 4));
        object->transform().SetLocalPosition({onHalves(0, 60), onHalves(0, 60), 0});
        if (chance(0.3)) {
            auto* circle = object->AddComponent<CircleCollider2D>();
            circle->radius = uniform(0.2f, 2);
            colliders.push_back(circle);
        } else {
            auto* box = object->AddComponent<BoxCollider2D>();
            // Now and then a box longer than the whole 60-unit field, to test a collider that
            // spreads far across the grid.
            box->size = chance(0.03) ? Vector2{80, 1} : Vector2{onHalves(0.5f, 3), onHalves(0.5f, 3)};
            colliders.push_back(box);
        }
    };
    for (int i = 0; i < 300; ++i) {
        make();
    }

    // The scale multiplies each probability: at 1 about one collider in twenty moves per call, at
    // 0.5 one in forty.
    auto churn = [&](double scale) {
        for (Collider2D* collider : colliders) {
            Transform& transform = collider->transform();
            if (chance(0.05 * scale)) {
                transform.SetLocalPosition(transform.localPosition() + Vector3{onHalves(-3, 3), onHalves(-3, 3), 0});
            }
            if (chance(0.005 * scale)) {
                transform.SetLocalRotation(transform.localRotation() + 90);
            }
            if (chance(0.005 * scale)) {
                transform.SetLocalScale({onHalves(0.5f, 2), onHalves(0.5f, 2), 1});
            }
            if (chance(0.005 * scale)) {
                collider->offset = {onHalves(-1, 1), onHalves(-1, 1)};
            }
            if (chance(0.005 * scale)) {
                if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) {
                    box->size = {onHalves(0.5f, 4), onHalves(0.5f, 4)};
                } else {
                    static_cast<CircleCollider2D*>(collider)->radius = uniform(0.2f, 2);
                }
            }
            if (chance(0.005 * scale)) {
                collider->sceneObject().SetLayer(static_cast<int>(rng() % 4));
            }
            if (chance(0.01 * scale)) {
                collider->sceneObject().SetActive(!collider->sceneObject().activeSelf());
            }
            if (chance(0.01 * scale)) {
                collider->SetEnabled(!collider->enabled());
            }
        }
        // Moves the colliders below the parent without a call on any of them, so the cast has to
        // notice a change that comes down the hierarchy.
        if (chance(0.3 * scale)) {
            SceneObject* parent = parents[rng() % parents.size()];
            parent->transform().SetLocalPosition(parent->transform().localPosition() + Vector3{onHalves(-3, 3), 0, 0});
        }
        if (chance(0.2 * scale) && !colliders.empty()) {
            const size_t victim = rng() % colliders.size();
            Destroy(&colliders[victim]->sceneObject()); // still there until the frame ends, but out of casts
        }
        if (chance(0.3 * scale)) {
            make();
        }
    };

    // Includes a direction that is not of unit length and the zero direction; the distances
    // include 0 and a negative one, which leave only the overlap test.
    const Vector2 directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6f, -0.8f}, {-3, 1}, {0, 0}};
    const float distances[] = {kInf, kInf, 12, 0, -1, 0.5f};
    // Shared by all casts, so a result left over from an earlier one would show up in the counts
    // below.
    std::vector<RaycastHit2D> hits;
    for (int frame = 0; frame < 300; ++frame) {
        churn(1);
        // Has to come before the frame runs, because the frame frees these objects and the
        // pointers would dangle. Those destroyed by the second churn stay in the list during the
        // casts, where the reference skips them, and are dropped here in the next round before any
        // further frame.
        std::erase_if(colliders, [](Collider2D* c) { return c->sceneObject().isDestroying(); }); // gone after the frame
        run.Run(1);
        if (frame % 2 == 1) {
            churn(0.5); // after the contact step: the cast must see these too
        }
        for (int cast = 0; cast < 8; ++cast) {
            const Vector2 origin{onHalves(-5, 65), onHalves(-5, 65)};
            const Vector2 size{onHalves(0, 4), onHalves(0, 4)};
            const Vector2 direction = directions[rng() % std::size(directions)];
            const float distance = distances[rng() % std::size(distances)];
            // The objects use layers 0 to 3, so a random mask from 0 to 15 covers every
            // combination, including 0, which meets nothing.
            const int mask = chance(0.5) ? Physics2D::kAllLayers : static_cast<int>(rng() % 16);
            SCOPED_TRACE("frame " + std::to_string(frame) + " cast " + std::to_string(cast));

            Physics2D::BoxCastAll(origin, size, direction, distance, hits, mask);
            const std::map<uint32_t, float> expected = Reference(colliders, origin, size, direction, distance, mask);
            std::map<uint32_t, float> got;
            for (size_t i = 0; i < hits.size(); ++i) {
                got[hits[i].collider->colliderId()] = hits[i].distance;
                if (i > 0) {
                    const RaycastHit2D& a = hits[i - 1];
                    const RaycastHit2D& b = hits[i];
                    // Equal distances are common, as everything that overlaps the start has 0, so
                    // ties must be ordered by collider id.
                    ASSERT_TRUE(a.distance < b.distance ||
                                (a.distance == b.distance && a.collider->colliderId() < b.collider->colliderId()));
                }
            }
            ASSERT_EQ(got.size(), hits.size()) << "a collider met twice";
            // Equal counts together with each expected id being found below mean that the two sets
            // are the same, so a collider met wrongly fails too.
            ASSERT_EQ(got.size(), expected.size());
            for (const auto& [id, t] : expected) {
                ASSERT_TRUE(got.count(id)) << "missed collider " << id;
                // The tolerance grows with the distance because float error does: 0.0001 at the
                // start, about 0.005 at 50 units.
                ASSERT_NEAR(got[id], t, 1e-4f * (1 + t)) << "collider " << id;
            }
        }
    }
}

// The contact step against a plain all-pairs reference, over a long seeded run in which colliders move,
// turn, grow, switch off and on, are destroyed and made, some of them under moving parents: whatever the
// broad phase carries over or rebuilds, the new contacts and their order must be exactly the reference's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Toucher.h"

using namespace engine;

namespace {

using physics_test::Record;
using physics_test::Toucher;

// The reference's record of one live collider. A null collider marks an object destroyed in this
// frame; the entry is erased once the frame's pairs are worked out.
struct Tracked {
    SceneObject* object;
    Collider2D* collider;
    int epoch = 0; ///< bumped whenever the collider comes back on: it then contacts anew
};

// Decides one pair exactly, in two stages: the world bounds must overlap, then a circle needs a
// distance test. Strict comparisons keep shapes that only share an edge or a point apart.
// Position, size and radius come from the colliders themselves, so the reference checks which
// pairs are found and in what order, not the transform arithmetic.
bool Touching(const Collider2D& a, const Collider2D& b)
{
    const auto* circleA = dynamic_cast<const CircleCollider2D*>(&a);
    const auto* circleB = dynamic_cast<const CircleCollider2D*>(&b);
    const Bounds2D p = a.WorldBounds();
    const Bounds2D q = b.WorldBounds();
    if (!(p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y)) {
        return false;
    }
    if (circleA && circleB) {
        const Vector2 d = circleA->WorldCenter() - circleB->WorldCenter();
        const float reach = circleA->WorldRadius() + circleB->WorldRadius();
        // Squared lengths avoid a square root: radii of 0.5 and 0.5 at distance 1 give 1 < 1, so
        // no contact.
        return Vector2::Dot(d, d) < reach * reach;
    }
    if (circleA || circleB) {
        const CircleCollider2D& circle = circleA ? *circleA : *circleB;
        const Bounds2D box = circleA ? q : p;
        const Vector2 c = circle.WorldCenter();
        // Clamping the centre gives the box's nearest point. For a circle of radius 0.5 at (0.9,
        // 0.9) and a unit box at the origin that is (0.5, 0.5): 0.16 + 0.16 = 0.32 is not below
        // 0.25, so they miss although their bounds overlap. A centre inside the box clamps to
        // itself and gives distance 0.
        const Vector2 nearest{std::clamp(c.x, box.min.x, box.max.x), std::clamp(c.y, box.min.y, box.max.y)};
        const Vector2 d = c - nearest;
        return Vector2::Dot(d, d) < circle.WorldRadius() * circle.WorldRadius();
    }
    // For two boxes the bounds are the shapes themselves, which holds only while boxes stay
    // axis-aligned.
    return true;
}

} // namespace

TEST(ContactChurnTest, NewContactsMatchAnAllPairsReferenceThroughMovesSwitchesAndChurn)
{
    // Each Toucher keeps a reference to this, so it is declared before the engine and destroyed
    // after it.
    Record record;
    Engine engine;
    HeadlessRunner run(engine);
    // One fixed seed feeds each random choice, so a failing frame comes back on the next run. An
    // added or removed draw changes everything after it.
    std::mt19937 rng(12345);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };

    std::vector<SceneObject*> parents;
    for (int i = 0; i < 8; ++i) {
        parents.push_back(CreateObject("parent" + std::to_string(i)));
        parents.back()->transform().SetLocalPosition({uniform(0, 40), uniform(0, 40), 0});
    }
    std::vector<Tracked> tracked;
    int made = 0;
    auto make = [&] {
        SceneObject* parent = chance(0.25) ? parents[rng() % parents.size()] : nullptr;
        SceneObject* object = CreateObject("o" + std::to_string(made++), parent);
        object->transform().SetLocalPosition({uniform(0, 40), uniform(0, 40), 0});
        Collider2D* collider;
        if (chance(0.4)) {
            auto* circle = object->AddComponent<CircleCollider2D>();
            circle->radius = uniform(0.2f, 1.5f);
            collider = circle;
        } else {
            auto* box = object->AddComponent<BoxCollider2D>();
            // A few boxes are far longer than the usual limit of 3, so they can touch many others
            // at once.
            box->size = chance(0.02) ? Vector2{30, 2} : Vector2{uniform(0.3f, 3), uniform(0.3f, 3)};
            collider = box;
        }
        object->AddComponent<Toucher>(record);
        tracked.push_back({object, collider});
    };
    for (int i = 0; i < 150; ++i) {
        make();
    }

    using Key = std::tuple<uint32_t, int, uint32_t, int>; // lower id and its epoch, higher id and its epoch
    std::set<Key> previous;
    for (int frame = 0; frame < 400; ++frame) {
        // Changes between two frames.
        for (Tracked& t : tracked) {
            Transform& transform = t.object->transform();
            if (chance(0.05)) {
                transform.SetLocalPosition(transform.localPosition() + Vector3{uniform(-2, 2), uniform(-2, 2), 0});
            }
            if (chance(0.005)) {
                // Quarter turns only: any other angle would make the bounds larger than the box
                // and the reference wrong.
                transform.SetLocalRotation(transform.localRotation() + 90);
            }
            if (chance(0.005)) {
                transform.SetLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), 1});
            }
            if (chance(0.005)) {
                t.collider->offset = {uniform(-1, 1), uniform(-1, 1)};
            }
            if (chance(0.01)) {
                t.object->SetActive(!t.object->activeSelf());
                // Adds 1 when the switch went on and 0 when it went off.
                t.epoch += t.object->activeSelf();
            }
            if (chance(0.01)) {
                t.collider->SetEnabled(!t.collider->enabled());
                t.epoch += t.collider->enabled();
            }
        }
        if (chance(0.3)) {
            SceneObject* parent = parents[rng() % parents.size()];
            // Moves the children's colliders in the world without a call on their own transforms.
            parent->transform().SetLocalPosition(parent->transform().localPosition() + Vector3{uniform(-3, 3), 0, 0});
        }
        if (chance(0.2) && !tracked.empty()) {
            const size_t victim = rng() % tracked.size();
            Destroy(tracked[victim].object); // still there during the next contact step, but out of it
            tracked[victim].collider = nullptr;
        }
        // Comes before the pointers into the list are taken, because adding an entry may move the
        // others.
        if (chance(0.2)) {
            make();
        }

        // The reference: every touching pair of switched-on colliders, the new ones in collider order.
        std::vector<const Tracked*> on;
        for (const Tracked& t : tracked) {
            if (t.collider && t.collider->isActiveAndEnabled()) {
                on.push_back(&t);
            }
        }
        // With ids ascending, the double loop below visits pairs by lower id, then by higher id,
        // which is the order expected of the engine.
        std::sort(on.begin(), on.end(),
                  [](const Tracked* a, const Tracked* b) { return a->collider->colliderId() < b->collider->colliderId(); });
        std::set<Key> current;
        Record expected;
        for (size_t i = 0; i < on.size(); ++i) {
            for (size_t j = i + 1; j < on.size(); ++j) {
                if (!Touching(*on[i]->collider, *on[j]->collider)) {
                    continue;
                }
                const Key key{on[i]->collider->colliderId(), on[i]->epoch, on[j]->collider->colliderId(), on[j]->epoch};
                current.insert(key);
                // A pair already touching in the last frame stays silent. A new one is reported
                // from both sides, lower id first.
                if (!previous.count(key)) {
                    expected.push_back(on[i]->object->name() + ">" + on[j]->object->name());
                    expected.push_back(on[j]->object->name() + ">" + on[i]->object->name());
                }
            }
        }
        // Pairs that parted are dropped here, so meeting again counts as new.
        previous = std::move(current);
        // Must wait until the pairs are done, since erasing shifts the entries that the sorted
        // pointers refer to.
        std::erase_if(tracked, [](const Tracked& t) { return t.collider == nullptr; });

        record.clear();
        run.Run(1);
        // Compares order as well as content, and stops at the first frame that differs.
        ASSERT_EQ(record, expected) << "frame " << frame;
    }
}

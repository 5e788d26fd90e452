// Trigger contacts: once per new overlap, on both sides, in collider order; switched-off colliders.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Toucher.h"

using namespace engine;

namespace {

using physics_test::Record;
using physics_test::Toucher;

class ContactTest : public ::testing::Test {
protected:
    Record record; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    HeadlessRunner run{engine};

    SceneObject* Box(const std::string& name, Vector2 at, Vector2 size = {1, 1})
    {
        SceneObject* object = CreateObject(name);
        object->transform().SetLocalPosition(at);
        object->AddComponent<BoxCollider2D>()->size = size;
        object->AddComponent<Toucher>(record);
        return object;
    }
    SceneObject* Circle(const std::string& name, Vector2 at, float radius)
    {
        SceneObject* object = CreateObject(name);
        object->transform().SetLocalPosition(at);
        object->AddComponent<CircleCollider2D>()->radius = radius;
        object->AddComponent<Toucher>(record);
        return object;
    }
    Record Take() { return std::exchange(record, {}); }
};

} // namespace

TEST_F(ContactTest, NewOverlapFiresOnceForBothSidesInColliderOrder)
{
    SceneObject* a = Box("a", {0, 0});
    Box("b", {0.5f, 0});
    Box("c", {10, 0});
    SceneObject* d = Box("d", {10.5f, 0});
    run.Run(3);
    EXPECT_EQ(Take(), (Record{"a>b", "b>a", "c>d", "d>c"}));

    d->transform().SetLocalPosition({0.2f, 0.2f}); // now overlaps a and b, and leaves c
    run.Run(2);
    EXPECT_EQ(Take(), (Record{"a>d", "d>a", "b>d", "d>b"}));

    a->transform().SetLocalPosition({50, 0}); // apart, then back: a new contact
    run.Run(1);
    a->transform().SetLocalPosition({0, 0});
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a>b", "b>a", "a>d", "d>a"}));
}

TEST_F(ContactTest, InactiveAndDisabledCollidersDoNotTouchAndComingBackIsANewContact)
{
    SceneObject* a = Box("a", {0, 0});
    SceneObject* b = Box("b", {0.5f, 0});
    run.Run(1);
    Take();

    a->SetActive(false);
    run.Run(2);
    a->SetActive(true);
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a>b", "b>a"}));

    // Off and on again between two contact steps still counts as a new contact.
    b->GetComponent<BoxCollider2D>()->SetEnabled(false);
    b->GetComponent<BoxCollider2D>()->SetEnabled(true);
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a>b", "b>a"}));

    b->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Box("c", {0.25f, 0})->SetActive(false);
    run.Run(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, AHandlerThatSwitchesOffAColliderStopsItsLaterContacts)
{
    struct Hider : Component {
        void OnTriggerEnter(Collider2D& other) override { other.sceneObject().SetActive(false); }
    };
    SceneObject* a = Box("a", {0, 0});
    a->AddComponent<Hider>();
    Box("b", {0.5f, 0});
    Box("c", {0, 0.5f}); // pair (a, c) comes after (a, b); b's pair with c comes later still
    run.Run(1);
    // a hides b during (a, b): b still gets its side of that pair (the check is per pair), (b, c) is skipped.
    EXPECT_EQ(Take(), (Record{"a>b", "b>a", "a>c", "c>a"}));
}

TEST_F(ContactTest, ShapesOverlapExactlyAndTouchingEdgesDoNot)
{
    struct Case {
        const char* name;
        bool circleA;
        Vector2 atB;
        bool circleB;
        bool touches;
    };
    // A is a unit box or a circle of radius 0.5 at the origin; B the same at atB.
    const std::vector<Case> cases = {
        {"boxes overlapping", false, {0.9f, 0.9f}, false, true},
        {"boxes edge to edge", false, {1, 0}, false, false},
        {"circles overlapping", true, {0.99f, 0}, true, true},
        {"circles touching", true, {1, 0}, true, false},
        {"circle near box corner, bounds overlap", false, {0.9f, 0.9f}, true, false},
        {"circle into box corner", false, {0.8f, 0.8f}, true, true},
        {"circle touching box side", false, {1, 0}, true, false},
    };
    for (const Case& c : cases) {
        Engine local;
        HeadlessRunner localRun(local);
        record.clear();
        c.circleA ? Circle("a", {0, 0}, 0.5f) : Box("a", {0, 0});
        c.circleB ? Circle("b", c.atB, 0.5f) : Box("b", c.atB);
        localRun.Run(1);
        EXPECT_EQ(record.size(), c.touches ? 2u : 0u) << c.name;
    }
}

TEST_F(ContactTest, ScaleRotationAndOffsetShapeTheCollider)
{
    SceneObject* a = Box("a", {0, 0}, {1, 4}); // tall, but turned a quarter: wide
    a->transform().SetLocalRotation(90);
    SceneObject* b = Box("b", {2.2f, 0});
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a>b", "b>a"}));

    SceneObject* c = Circle("c", {20, 0}, 0.5f);
    c->GetComponent<CircleCollider2D>()->offset = {1, 0};
    c->transform().SetLocalScale({3, 1, 1}); // centre 23, radius 1.5
    Box("d", {24.9f, 0});
    (void)b;
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"c>d", "d>c"}));
}

TEST_F(ContactTest, SameObjectNeverTouchesItselfAndTimeScaleZeroSkipsTheStep)
{
    SceneObject* a = Box("a", {0, 0});
    a->AddComponent<CircleCollider2D>();
    run.Run(1);
    EXPECT_TRUE(Take().empty());

    Time::SetTimeScale(0);
    Box("b", {0.5f, 0});
    run.Run(3);
    EXPECT_TRUE(Take().empty());
    Time::SetTimeScale(1);
    run.Run(1);
    // Both of a's colliders touch b: one contact per pair.
    EXPECT_EQ(Take(), (Record{"a>b", "b>a", "a>b", "b>a"}));
}

TEST_F(ContactTest, ACollidersOwnHooksCannotKeepItFromThePhysicsWorld)
{
    // Subclasses with hooks of their own, one calling its base's and one that forgets to.
    struct Careful : BoxCollider2D {
        int enables = 0;
        void OnEnable() override
        {
            BoxCollider2D::OnEnable();
            ++enables;
        }
        void OnDisable() override { BoxCollider2D::OnDisable(); }
    };
    struct Forgetful : BoxCollider2D {
        void OnEnable() override {}
        void OnDisable() override {}
        void OnDestroy() override {}
    };
    for (bool careful : {true, false}) {
        SCOPED_TRACE(careful ? "calls its base" : "forgets its base");
        Engine local;
        HeadlessRunner localRun(local);
        record.clear();
        Box("still", {0, 0});
        SceneObject* odd = CreateObject("odd");
        odd->transform().SetLocalPosition({0.5f, 0});
        if (careful) {
            odd->AddComponent<Careful>();
        } else {
            odd->AddComponent<Forgetful>();
        }
        odd->AddComponent<Toucher>(record);
        localRun.Run(1);
        EXPECT_EQ(record, (Record{"still>odd", "odd>still"}));
        EXPECT_EQ(PhysicsWorld::Of(local.world()).colliderCount(), 2);

        odd->SetActive(false);
        EXPECT_EQ(PhysicsWorld::Of(local.world()).colliderCount(), 1);
        odd->SetActive(true);
        Destroy(odd);
        localRun.Run(1);
        EXPECT_EQ(PhysicsWorld::Of(local.world()).colliderCount(), 1);
        Box("newcomer", {0.25f, 0}); // the step after the removal must not reach the freed collider
        localRun.Run(2);
        EXPECT_EQ(record.back(), "newcomer>still");
    }
}

TEST_F(ContactTest, CollidersMadeByAHandlerJoinTheNextStepAndTheStepsContactsAllArrive)
{
    // A handler that makes many colliders grows the world's lists (and their scratch space) while the
    // step's contacts are being handed out: the ones still to come must arrive, exactly once, in order.
    struct Spawner : Component {
        Record* record = nullptr;
        bool spawned = false;
        void OnTriggerEnter(Collider2D&) override
        {
            if (std::exchange(spawned, true)) {
                return;
            }
            for (int i = 0; i < 200; ++i) {
                SceneObject* made = CreateObject("made" + std::to_string(i));
                made->transform().SetLocalPosition({100.0f + 3.0f * static_cast<float>(i), 0});
                made->AddComponent<BoxCollider2D>();
            }
            SceneObject* late = CreateObject("late");
            late->transform().SetLocalPosition({0, 0.25f});
            late->AddComponent<BoxCollider2D>();
            late->AddComponent<Toucher>(*record);
        }
    };
    SceneObject* a = Box("a", {0, 0});
    a->AddComponent<Spawner>()->record = &record;
    Box("b", {0.5f, 0});
    Box("c", {0, 0.5f});
    Box("d", {0.5f, 0.5f});
    run.Run(1);
    EXPECT_EQ(Take(), (Record{"a>b", "b>a", "a>c", "c>a", "a>d", "d>a", "b>c", "c>b", "b>d", "d>b", "c>d", "d>c"}));
    EXPECT_EQ(PhysicsWorld::Of(engine.world()).colliderCount(), 205);
    run.Run(1); // the late one meets all four in the step after it was made
    EXPECT_EQ(Take(), (Record{"a>late", "late>a", "b>late", "late>b", "c>late", "late>c", "d>late", "late>d"}));
}

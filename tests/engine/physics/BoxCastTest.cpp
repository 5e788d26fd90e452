// The swept box query: exact distances against boxes and circles, nearest first, ties by collider.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

class BoxCastTest : public ::testing::Test {
protected:
    Engine engine;

    Collider2D* Box(const std::string& name, Vector2 at, Vector2 size = {1, 1}, int layer = 0)
    {
        SceneObject* object = CreateObject(name);
        object->SetLayer(layer);
        object->transform().SetLocalPosition(at);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    Collider2D* Circle(const std::string& name, Vector2 at, float radius)
    {
        SceneObject* object = CreateObject(name);
        object->transform().SetLocalPosition(at);
        auto* circle = object->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        return circle;
    }
    static std::string Names(const std::vector<RaycastHit2D>& hits)
    {
        std::string names;
        for (const RaycastHit2D& hit : hits) {
            names += (names.empty() ? "" : " ") + hit.collider->sceneObject().name();
        }
        return names;
    }
};

} // namespace

TEST_F(BoxCastTest, HitsComeNearestFirstWithExactDistances)
{
    Box("far", {10, 0});
    Box("near", {4, 0});
    Box("start", {0.5f, 0});        // overlaps the box where it starts
    Box("beside", {3, 1});          // edge to edge with the swept path: not a hit
    Box("behind", {-5, 0});
    Circle("round", {7, 0.9f}, 0.5f); // met by the box's upper corner
    const auto hits = Physics2D::BoxCastAll({0, 0}, {1, 1}, {2, 0}, 100); // the direction is normalised
    ASSERT_EQ(Names(hits), "start near round far");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_FLOAT_EQ(hits[1].distance, 3.0f);
    // Corner (x + 0.5, 0.5) meets the circle centred (7, 0.9): dx = sqrt(0.25 - 0.16) = 0.3.
    EXPECT_NEAR(hits[2].distance, 7 - 0.3 - 0.5, 1e-5);
    EXPECT_FLOAT_EQ(hits[3].distance, 9.0f);
    EXPECT_EQ(hits[1].point, (Vector2{3, 0}));
}

TEST_F(BoxCastTest, DistanceLayersTiesAndTheBuffer)
{
    Box("first", {0, 5});
    Box("second", {0, 5}); // same distance: creation order
    Box("other layer", {0, 3}, {1, 1}, 4);
    Box("beyond", {0, 20});
    std::vector<RaycastHit2D> hits;
    Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, {0, 1}, 10, hits);
    EXPECT_EQ(Names(hits), "other layer first second");
    Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, {0, 1}, 10, hits, ~(1 << 4));
    EXPECT_EQ(Names(hits), "first second");
    Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, {0, 1}, 4.25f, hits); // arrives just touching the pair at 5
    EXPECT_EQ(Names(hits), "other layer");
    Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, {0, 1}, std::numeric_limits<float>::infinity(), hits);
    EXPECT_EQ(Names(hits), "other layer first second beyond");

    const auto* capacity = hits.data();
    Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, {0, -1}, 10, hits);
    EXPECT_TRUE(hits.empty());
    Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, {0, 1}, 10, hits);
    EXPECT_EQ(hits.data(), capacity); // reused, not reallocated

    FindObject("first")->SetActive(false);
    EXPECT_EQ(Names(Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, {0, 1}, 10, ~(1 << 4))), "second");
}

TEST_F(BoxCastTest, NonFiniteInputIsRefusedWithALogLine)
{
    // A box at the origin that any cast from near it overlaps at its start.
    Box("here", {0, 0}, {4, 4});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector2 origin, size, direction;
        float distance;
    };
    const std::vector<Case> cases = {
        {"origin x NaN", {nan, 0}, {1, 1}, {1, 0}, 5},
        {"origin y infinite", {0, -inf}, {1, 1}, {1, 0}, 5},
        {"size NaN", {0, 0}, {1, nan}, {1, 0}, 5},
        {"size infinite", {0, 0}, {inf, 1}, {1, 0}, 5},
        {"direction NaN", {0, 0}, {1, 1}, {nan, 0}, 5},
        {"distance NaN", {0, 0}, {1, 1}, {1, 0}, nan},
    };
    int warnings = 0;
    Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    std::vector<RaycastHit2D> hits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = warnings;
        hits.assign(1, RaycastHit2D{});
        Physics2D::BoxCastAll(c.origin, c.size, c.direction, c.distance, hits);
        EXPECT_TRUE(hits.empty());
        EXPECT_EQ(warnings, before + 1);
    }
    // An endless cast is no fault, and a finite one from the same place still meets the box.
    EXPECT_EQ(Names(Physics2D::BoxCastAll({0, 0}, {1, 1}, {1, 0}, inf)), "here");
    EXPECT_EQ(Names(Physics2D::BoxCastAll({0, 0}, {1, 1}, {1, 0}, 5)), "here");
    Log::SetSink({});
    EXPECT_EQ(warnings, static_cast<int>(cases.size()));
}

/*
 * Checks the land map in a running engine, from saved progress to the picture and from a press to
 * the land it picks. Completion is saved in GameStatus under a difficulty, and ShowLand turns the
 * values for GameControl's current difficulty into tints and labels, so the tests that need them
 * store them first. Presses are given as world points, go through the camera to the engine's
 * input, and come back as land numbers in the picked list. A land's number and its region differ:
 * MainMapLand::landOrder leads from the first to the second, and the map's arrays are indexed by
 * region.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/main_scene/MainMapLand.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "tests/game/progress/ProgressTestSupport.h"

namespace game {
namespace {

class MainMapLandTest : public testing::ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        engine::SceneObject* cameraObject = engine::CreateObject("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        engine::SceneObject* mapObject = engine::CreateObject("Land Map");
        map = mapObject->AddComponent<MainMapLand>();
        // The camera, atlas and callback are assigned by hand and must be in place before ShowLand
        // and the first frame.
        map->cam = camera;
        map->atlas = engine::SpriteAtlas::Load("Land");
        // Keeps each picked land in call order, so tests can check the order as well as the set.
        map->menu = [this](int land) { picked.push_back(land); };
    }

    void Frame() { gameEngine->Step(16'667); }

    /// A mouse press at this world point, seen by the map in the next frame.
    void PressAt(float x, float y)
    {
        const engine::Vector3 screen = camera->WorldToScreenPoint({x, y, 0});
        gameEngine->input().MouseMove({screen.x, screen.y});
        // The button is down for one frame and up for the next, so a following PressAt counts as a
        // new press.
        gameEngine->input().MouseButtonEvent(0, true);
        Frame();
        gameEngine->input().MouseButtonEvent(0, false);
        Frame();
    }

    engine::Camera* camera = nullptr;
    MainMapLand* map = nullptr;
    std::vector<int> picked;
};

TEST_F(MainMapLandTest, OpenLandsAreTintedAndLabelledByCompletion)
{
    GameControl::share().SetDifficulty(DIFFICULTY_HARD);
    GameStatus& status = GameStatus::share();
    status.SaveLandCompletePercentage(0, DIFFICULTY_HARD, 40);
    status.SaveLandCompletePercentage(5, DIFFICULTY_HARD, 100);
    status.SaveLandCompletePercentage(6, DIFFICULTY_NORMAL, 70); // another difficulty: not shown
    map->ShowLand();

    struct Case {
        int land;
        int percentage;
        const char* label;
    };
    // Land 6 has progress at another difficulty only and land 13 has none. Both are still drawn,
    // with an empty label instead of 0%.
    for (const Case& c : {Case{0, 40, "40%"}, Case{5, 100, "100%"}, Case{6, 0, ""}, Case{13, 0, ""}}) {
        SCOPED_TRACE(c.land);
        const int region = MainMapLand::landOrder[c.land];
        // The share still to be won. Land 0 at 40 percent gives 0.6, so its red is 0 + 0.6 * 0.9 =
        // 0.54 and its blue is 1.
        const float q = 1 - c.percentage / 100.0f;
        const engine::Color color = map->lands[region]->color;
        EXPECT_FLOAT_EQ(color.r, c.land / 20.0f * 0.1f + q * 0.9f);
        EXPECT_FLOAT_EQ(color.g, q * 0.4f + region / 20.0f * 0.6f);
        EXPECT_FLOAT_EQ(color.b, 1 - c.land / 20.0f);
        EXPECT_FLOAT_EQ(color.a, 0.6f);
        EXPECT_EQ(map->labels[region]->text, c.label);
        EXPECT_TRUE(map->lands[region]->sceneObject().activeInHierarchy());
        EXPECT_TRUE(map->citys[region]->sceneObject().activeInHierarchy());
    }
    // Land 5 (region 3) fully won: only the land and region terms are left.
    EXPECT_FLOAT_EQ(map->lands[3]->color.r, 5 / 20.0f * 0.1f);
    EXPECT_FLOAT_EQ(map->lands[3]->color.g, 3 / 20.0f * 0.6f);
    EXPECT_NE(map->lands[3]->sprite(), nullptr) << "the region pictures come from the Land atlas";
}

TEST_F(MainMapLandTest, LandsBeyondTheLastOpenOneAreNeverDrawnNorPicked)
{
    map->ShowLand();
    // Lands 0 to 13 are open, so 14 is the first closed one.
    for (int land = 14; land < 20; ++land) {
        const int region = MainMapLand::landOrder[land];
        EXPECT_FALSE(map->lands[region]->sceneObject().activeInHierarchy()) << land;
        EXPECT_FALSE(map->citys[region]->sceneObject().activeInHierarchy()) << land;
        EXPECT_FALSE(map->labels[region]->sceneObject().activeInHierarchy()) << land;
    }
    Frame();
    // A hidden city still has its position. Pressing exactly there shows that the land is closed,
    // not just out of reach.
    const engine::Vector3 closed = map->citys[MainMapLand::landOrder[16]]->transform().position(); // region 0
    PressAt(closed.x, closed.y);
    EXPECT_TRUE(picked.empty());
}

TEST_F(MainMapLandTest, TouchBetweenTwoCitiesPicksBothAndTheHigherLandLast)
{
    map->ShowLand();
    Frame();
    // Lands 7 and 8 sit on regions 9 and 10, 48.9 units apart: the midpoint reaches both.
    PressAt((-154 - 112) / 2.0f, (-5 - 30) / 2.0f);
    // The midpoint (-133, -17.5) is about 24.4 units from either city. The callback runs once for
    // each, in rising order, so a receiver that keeps the latest call ends up with land 8.
    EXPECT_EQ(picked, (std::vector<int>{7, 8}));

    picked.clear();
    PressAt(300, 300); // the sea far off the coast
    EXPECT_TRUE(picked.empty());
}

TEST_F(MainMapLandTest, OnlyThePickedLandStaysAndPickingStops)
{
    map->ShowLand();
    Frame();
    map->OnlyShowLoad(8);
    for (int land = 0; land < 20; ++land) {
        const int region = MainMapLand::landOrder[land];
        EXPECT_EQ(map->lands[region]->sceneObject().activeInHierarchy(), land == 8) << land;
    }
    // This is the city of land 8, the one still shown, so an empty list means that picking has
    // stopped and not that the press missed.
    PressAt(-112, -30);
    EXPECT_TRUE(picked.empty());

    // Showing again redraws every open land and picks again, a held touch only once.
    map->ShowLand();
    EXPECT_TRUE(map->lands[MainMapLand::landOrder[0]]->sceneObject().activeInHierarchy());
    const engine::Vector3 screen = camera->WorldToScreenPoint({-112, -30, 0});
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Began, {screen.x, screen.y});
    Frame();
    // The same finger stays down for two more frames, and neither may pick the land again.
    gameEngine->input().TouchEvent(1, engine::TouchPhase::Stationary, {screen.x, screen.y});
    Frame();
    Frame();
    EXPECT_EQ(picked, std::vector<int>{8});

    map->HiddenLand();
    // The map's own object is switched off here, not just its regions.
    EXPECT_FALSE(map->sceneObject().activeInHierarchy());
}

} // namespace
} // namespace game

// The world as the software renderer draws it: colours at chosen points of small fixed scenes.
#include <SDL.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/RenderFixture.h"

using namespace engine;
using render_test::kBlack;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::Near;
using render_test::Rgb;

class WorldRendererTest : public render_test::RenderFixture {};

TEST_F(WorldRendererTest, ScreenIsUprightAndWorldOriginAtItsCentre)
{
    // A red square in the lower-left quarter of the world must be at the bottom of SDL's rows.
    Place(Solid({1, 0, 0, 1}), {-16, -16});
    Frame();
    Uint8 rgba[4] = {};
    const SDL_Rect bottomLeft{16, 64 - 16 - 1, 1, 1}; // SDL rows run from the top
    ASSERT_EQ(SDL_RenderReadPixels(RenderDevice::renderer(), &bottomLeft, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0);
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[2], 0);
    EXPECT_TRUE(Near(Screen(16, 16), kRed));
    EXPECT_TRUE(Near(Screen(48, 48), kBlack));
    // The 8 x 8 square covers exactly pixels 12..19.
    EXPECT_TRUE(Near(Screen(12, 12), kRed));
    EXPECT_TRUE(Near(Screen(19, 19), kRed));
    EXPECT_TRUE(Near(Screen(11, 16), kBlack));
    EXPECT_TRUE(Near(Screen(20, 16), kBlack));
}

// Which of two overlapping squares shows, by sorting order and hierarchy alone.
struct OverlapCase {
    const char* name;
    int firstOrder;
    int secondOrder;
    bool secondIsChildOfFirst;
    bool moveSecondToFront; ///< SetAsFirstSibling after a first frame
    bool secondOnTop;
};

class OverlapTest : public render_test::RenderFixture, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, SortingOrderThenHierarchyOrder)
{
    const OverlapCase& c = GetParam();
    SceneObject* group = CreateObject("Group");
    SpriteRenderer* first = Place(Solid({1, 0, 0, 1}), {0, 0}, group, c.firstOrder);
    SceneObject* secondParent = c.secondIsChildOfFirst ? &first->sceneObject() : group;
    SpriteRenderer* second = Place(Solid({0, 0, 1, 1}), {2, 0}, secondParent, c.secondOrder);
    Frame();
    if (c.moveSecondToFront) {
        second->sceneObject().SetAsFirstSibling();
        Frame();
    }
    const Rgb expected = c.secondOnTop ? kBlue : kRed;
    EXPECT_TRUE(Near(At({1, 0}), expected)) << c.name << ": " << At({1, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"later sibling above", 0, 0, false, false, true},
                      OverlapCase{"moved to first sibling goes below", 0, 0, false, true, false},
                      OverlapCase{"higher order wins over hierarchy", 3, 1, false, false, false},
                      OverlapCase{"lower order stays below even when later", 0, -1, false, false, false},
                      OverlapCase{"child above its parent", 0, 0, true, false, true},
                      OverlapCase{"child with lower order below its parent", 0, -2, true, false, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(WorldRendererTest, RootsDrawInTheirOwnOrderNotInCreationOrder)
{
    SceneObject* later = CreateObject("Later");
    SceneObject* earlier = CreateObject("Earlier");
    Place(Solid({0, 1, 0, 1}), {0, 0}, later);
    Place(Solid({1, 0, 0, 1}), {0, 0}, earlier);
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kRed));
    earlier->SetAsFirstSibling();
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
}

TEST_F(WorldRendererTest, TintAlphaAndDisabledRenderers)
{
    SpriteRenderer* tinted = Place(Solid({1, 1, 1, 1}), {-16, 0});
    tinted->color = {1, 0, 0, 1};
    Place(Solid({0, 0, 1, 1}), {16, 0});
    SpriteRenderer* glass = Place(Solid({1, 1, 1, 1}), {16, 0});
    glass->color = {1, 1, 1, 0.5f};
    SpriteRenderer* hidden = Place(Solid({0, 1, 0, 1}), {0, 16});
    hidden->SetEnabled(false);
    SpriteRenderer* inactive = Place(Solid({0, 1, 0, 1}), {0, -16});
    inactive->sceneObject().SetActive(false);
    Frame();
    EXPECT_TRUE(Near(At({-16, 0}), kRed)) << At({-16, 0});
    EXPECT_TRUE(Near(At({16, 0}), {128, 128, 255}, 3)) << At({16, 0});
    EXPECT_TRUE(Near(At({0, 16}), kBlack));
    EXPECT_TRUE(Near(At({0, -16}), kBlack));
}

TEST_F(WorldRendererTest, QuarterTurnScaleAndFlip)
{
    // 8 x 4: left half red, right half blue.
    Texture2D picture(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            picture.SetPixel(x, y, x < 4 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
        }
    }
    picture.Apply();
    auto halves = Sprite::Create(picture.texture());
    SpriteRenderer* turned = Place(halves, {-16, 0});
    turned->transform().SetRotation(90); // counter-clockwise: the left (red) half goes down
    SpriteRenderer* doubled = Place(halves, {16, 16});
    doubled->transform().SetLocalScale({2, 2, 1});
    SpriteRenderer* mirrored = Place(halves, {16, -16});
    mirrored->flipX = true;
    Frame();
    EXPECT_TRUE(Near(At({-16, -2}), kRed)) << At({-16, -2});
    EXPECT_TRUE(Near(At({-16, 2}), kBlue)) << At({-16, 2});
    EXPECT_TRUE(Near(At({-19, 0}), kBlack)); // 4 wide once turned
    EXPECT_TRUE(Near(At({16 - 7, 16}), kRed));
    EXPECT_TRUE(Near(At({16 + 7, 16}), kBlue));
    EXPECT_TRUE(Near(At({16 - 2, -16}), kBlue));
    EXPECT_TRUE(Near(At({16 + 2, -16}), kRed));
}

TEST_F(WorldRendererTest, CameraRoundTripAndItsMovement)
{
    cameraObject->transform().SetPosition({100, -40});
    camera->orthographicSize = 16; // 2 pixels a unit on a 64-pixel screen
    EXPECT_FLOAT_EQ(camera->unitsPerPixel(), 0.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    const Vector3 centre = camera->WorldToScreenPoint({100, -40});
    EXPECT_FLOAT_EQ(centre.x, 32);
    EXPECT_FLOAT_EQ(centre.y, 32);
    for (Vector3 screen : {Vector3{0, 0}, Vector3{63, 5}, Vector3{17.5f, 40.25f}, Vector3{-10, 200}}) {
        const Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-3);
        EXPECT_NEAR(back.y, screen.y, 1e-3);
    }
    // What is drawn follows: a square at the camera's position covers the centre, 8 units = 16 pixels.
    Place(Solid({0, 1, 0, 1}), {100, -40});
    Frame();
    EXPECT_TRUE(Near(Screen(32, 32), kGreen));
    EXPECT_TRUE(Near(Screen(24, 24), kGreen));
    EXPECT_TRUE(Near(Screen(23, 32), kBlack));
}

TEST_F(WorldRendererTest, StaticLayerLooksTheSameAndRedrawsOnlyOnChange)
{
    SceneObject* terrain = CreateObject("Terrain");
    auto* layer = terrain->AddComponent<StaticLayer>();
    std::vector<SpriteRenderer*> cells;
    auto white = Solid({1, 1, 1, 1});
    for (int i = 0; i < 4; ++i) {
        cells.push_back(Place(white, {-24.0f + 16 * i, 0}, terrain));
        cells.back()->color = {1, 0, 0, 1};
    }
    SceneObject* child = CreateObject("Deeper", &cells[0]->sceneObject());
    auto* deep = child->AddComponent<SpriteRenderer>();
    deep->SetSprite(std::shared_ptr<const Sprite>(Solid({0, 0, 1, 1}, 2, 2)));
    child->transform().SetPosition({-24, 0});
    // A tank drawn above the layer, though created before it would be hierarchy-wise.
    Place(Solid({0, 1, 0, 1}, 4, 4), {-8, 0}, nullptr, 5);

    Frame();
    EXPECT_EQ(layer->redrawCount(), 1);
    EXPECT_EQ(layer->spriteCount(), 5);
    EXPECT_TRUE(Near(At({-24 + 3, 0}), kRed));
    EXPECT_TRUE(Near(At({-24, 0}), kBlue)); // the child inside the layer, above its parent
    EXPECT_TRUE(Near(At({-8, 0}), kGreen)); // the tank above the layer
    EXPECT_TRUE(Near(At({-8, 3}), kRed));
    EXPECT_TRUE(Near(At({-16, 0}), kBlack)); // the gap between cells

    Frame();
    EXPECT_EQ(layer->redrawCount(), 1) << "nothing changed";

    cells[2]->color = {0, 1, 0, 1};
    cells[3]->sceneObject().SetActive(false);
    Frame();
    EXPECT_EQ(layer->redrawCount(), 2);
    EXPECT_TRUE(Near(At({8, 0}), kGreen));
    EXPECT_TRUE(Near(At({24, 0}), kBlack));

    // Without caching the same picture comes out, drawn sprite by sprite.
    layer->caching = false;
    Frame();
    EXPECT_EQ(layer->redrawCount(), 2);
    EXPECT_TRUE(Near(At({-24 + 3, 0}), kRed));
    EXPECT_TRUE(Near(At({-24, 0}), kBlue));
    EXPECT_TRUE(Near(At({8, 0}), kGreen));
    EXPECT_TRUE(Near(At({-8, 0}), kGreen));
    EXPECT_TRUE(Near(At({24, 0}), kBlack));
}

TEST_F(WorldRendererTest, DestroyedObjectsLeaveTheDrawing)
{
    SpriteRenderer* doomed = Place(Solid({1, 0, 0, 1}), {0, 0});
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kRed));
    Destroy(&doomed->sceneObject());
    Frame(); // destroyed at the end of this frame
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kBlack));
    EXPECT_EQ(backend.worldRenderer().drawnCount(), 0);
}

TEST_F(WorldRendererTest, OffCentrePivotTurnsAndMirrorsAboutItself)
{
    // A tank-like picture whose pivot sits a quarter up: 4 wide, 8 high, so it reaches 2 below and 6 above.
    Texture2D tall(4, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            tall.SetPixel(x, y, {1, 0, 0, 1});
        }
    }
    tall.Apply();
    auto sprite = Sprite::Create(tall.texture(), {0.5f, 0.25f});
    SpriteRenderer* turned = Place(sprite, {-16, -16});
    turned->transform().SetRotation(90); // now reaching 6 to the left and 2 to the right
    SpriteRenderer* flipped = Place(sprite, {16, -16});
    flipped->flipY = true; // mirrored about the pivot: 6 below, 2 above
    SpriteRenderer* negative = Place(sprite, {16, 16});
    negative->transform().SetLocalScale({1, -1, 1}); // a negative scale mirrors the same way
    Frame();
    EXPECT_TRUE(Near(At({-16 - 5, -16}), kRed)) << At({-16 - 5, -16});
    EXPECT_TRUE(Near(At({-16 + 1, -16}), kRed));
    EXPECT_TRUE(Near(At({-16 + 3, -16}), kBlack));
    EXPECT_TRUE(Near(At({-16, -16 + 4}), kBlack));
    for (Vector2 at : {Vector2{16, -16}, Vector2{16, 16}}) {
        EXPECT_TRUE(Near(At(at + Vector2{0, -5}), kRed)) << at.x << ", " << at.y;
        EXPECT_TRUE(Near(At(at + Vector2{0, 1}), kRed));
        EXPECT_TRUE(Near(At(at + Vector2{0, 3}), kBlack));
    }
}

TEST_F(WorldRendererTest, TranslucentSpritesInALayerLookAsDrawnOneByOne)
{
    // Something drawn first, so the layer is blended onto the screen rather than copied (foliage above tanks).
    Place(Solid({0, 0, 1, 1}, 4, 4), {24, 24}, nullptr, -5);
    SceneObject* sky = CreateObject("Sky");
    sky->AddComponent<StaticLayer>();
    Place(Solid({1, 1, 1, 1}), {0, 0}, sky)->color = {1, 1, 1, 0.5f};
    Place(Solid({1, 0, 0, 1}), {-16, 0}, sky)->color = {1, 1, 1, 0.5f};
    Place(Solid({0, 1, 0, 1}), {-13, 0}, sky)->color = {1, 1, 1, 0.5f}; // half over the red one
    Place(Solid({1, 0, 0, 1}), {-16, 16}, nullptr, -1);              // under the layer
    Place(Solid({1, 1, 1, 1}), {-16, 16}, sky)->color = {1, 1, 1, 0.25f};
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), {128, 128, 128})) << At({0, 0});
    EXPECT_TRUE(Near(At({-18, 0}), {128, 0, 0})) << At({-18, 0});
    EXPECT_TRUE(Near(At({-15, 0}), {64, 128, 0})) << At({-15, 0});
    EXPECT_TRUE(Near(At({-16, 16}), {255, 64, 64})) << At({-16, 16});
}

TEST_F(WorldRendererTest, StaticLayerIgnoresRenumberingButNotReordering)
{
    // A pooled bullet shown and hidden before the terrain renumbers every cell: the picture stays.
    SceneObject* bullet = CreateObject("Bullet");
    Place(Solid({0, 1, 0, 1}, 2, 2), {-24, -24}, bullet, 5);
    SceneObject* terrain = CreateObject("Terrain");
    auto* layer = terrain->AddComponent<StaticLayer>();
    SpriteRenderer* red = Place(Solid({1, 0, 0, 1}), {0, 0}, terrain);
    Place(Solid({0, 0, 1, 1}), {2, 0}, terrain);
    Frame();
    ASSERT_EQ(layer->redrawCount(), 1);
    for (bool shown : {false, true, false}) {
        bullet->SetActive(shown);
        Frame();
    }
    EXPECT_EQ(layer->redrawCount(), 1);
    EXPECT_TRUE(Near(At({1, 0}), kBlue));

    // Two cells trading places in the hierarchy is a new picture.
    red->sceneObject().SetAsLastSibling();
    Frame();
    EXPECT_EQ(layer->redrawCount(), 2);
    EXPECT_TRUE(Near(At({1, 0}), kRed));
}

TEST_F(WorldRendererTest, ManyRootsKeepTheirOrderThroughAWholesaleReorder)
{
    // Pooled objects are roots: forty of them stacked on one spot, the last root on top; then every one
    // is moved to the front in turn, which reverses the whole order at once.
    const Color colors[2] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    std::vector<SceneObject*> stack;
    for (int i = 0; i < 40; ++i) {
        stack.push_back(&Place(Solid(colors[i % 2]), {0, 0})->sceneObject());
    }
    stack.push_back(&Place(Solid({0, 1, 0, 1}), {0, 0})->sceneObject()); // the 41st, green, on top
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
    for (SceneObject* object : stack) {
        object->SetAsFirstSibling();
    }
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kRed)); // the first made is now the last root
    stack[0]->SetParent(stack[1]); // under the second (blue): a child draws above its parent
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kRed));
    stack[1]->SetAsLastSibling();
    stack[0]->SetParent(nullptr);
    stack[0]->SetAsFirstSibling();
    Frame();
    EXPECT_TRUE(Near(At({0, 0}), kBlue));
}

TEST_F(WorldRendererTest, AnEngineDrawsOnlyItsOwnObjects)
{
    Place(Solid({1, 0, 0, 1}), {0, 0});
    Frame();
    EXPECT_EQ(backend.worldRenderer().drawnCount(), 1);
    {
        Engine other; // a second engine beside the first, as a test inside a fixture makes
        WorldRenderer renderer;
        other.AddSystem(&renderer);
        HeadlessRunner run(other);
        CreateObject("Camera")->AddComponent<Camera>()->orthographicSize = 32;
        run.Run(1);
        EXPECT_EQ(renderer.drawnCount(), 0);
        Place(Solid({0, 1, 0, 1}), {0, 0});
        run.Run(1);
        EXPECT_EQ(renderer.drawnCount(), 1);
        other.RemoveSystem(&renderer);
    }
    Frame();
    EXPECT_EQ(backend.worldRenderer().drawnCount(), 1);
    EXPECT_TRUE(Near(At({0, 0}), kRed));
}

TEST_F(WorldRendererTest, EachEngineHasItsOwnMainCamera)
{
    ASSERT_EQ(Camera::main(), camera);
    {
        Engine other;
        EXPECT_EQ(Camera::main(), nullptr); // the first engine's camera is not this one's
        Camera* own = CreateObject("Camera")->AddComponent<Camera>();
        own->depth = 5; // drawn after the first engine's camera, were the two in one list
        EXPECT_EQ(Camera::main(), own);
    }
    // The second engine's camera went with it; the first engine's is its main camera again.
    EXPECT_EQ(Camera::main(), camera);
    Frame();
    EXPECT_EQ(backend.worldRenderer().drawnCount(), 0);
}

TEST(WorldRendererRegistryTest, PooledObjectsShownAndHiddenWithoutDrawingKeepTheListFlat)
{
    // A battle stepped headless never draws: its pooled bullets come and go thousands of times.
    Engine engine;
    HeadlessRunner runner(engine);
    std::vector<SceneObject*> pooled;
    for (int i = 0; i < 20; ++i) {
        SceneObject* object = CreateObject("Bullet");
        object->AddComponent<SpriteRenderer>();
        pooled.push_back(object);
    }
    for (int round = 0; round < 2000; ++round) {
        SceneObject* object = pooled[static_cast<size_t>(round) % pooled.size()];
        object->SetActive(false);
        object->SetActive(true);
        if (round % 50 == 0) {
            runner.Run(1);
        }
    }
    EXPECT_LE(WorldRenderer::listedCount(), pooled.size() * 2 + 64 + 1);
    EXPECT_GE(WorldRenderer::listedCount(), pooled.size());
}

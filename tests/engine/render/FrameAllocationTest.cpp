// Nothing per frame allocates once warm: a battlefield-like scene is stepped while every allocation through
// operator new is counted.
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextMesh.h"
#include "engine/render/RenderFixture.h"
#include "tests/support/CountingAllocator.h"

using namespace engine;

class FrameAllocationTest : public render_test::RenderFixture {};

TEST_F(FrameAllocationTest, SteppingADrawnSceneAllocatesNothing)
{
    SceneObject* terrain = CreateObject("Terrain");
    terrain->AddComponent<StaticLayer>();
    auto cell = Solid({0.5f, 0.5f, 0.5f, 1}, 4, 4);
    for (int i = 0; i < 16; ++i) {
        Place(cell, {-30.0f + 4 * i, -20}, terrain);
    }
    SpriteRenderer* tank = Place(Solid({0, 1, 0, 1}), {0, 0}, nullptr, 3);
    SpriteRenderer* bullet = Place(Solid({1, 1, 0, 1}, 2, 2), {10, 10}, nullptr, 3);
    auto* text = CreateObject("Label")->AddComponent<TextMesh>();
    text->text = "12";
    auto* smoke = CreateObject("Smoke")->AddComponent<ParticleSystem>();
    smoke->sprite = cell.get();
    smoke->loop = true;
    const auto step = [&](int frame) {
        tank->transform().SetPosition({static_cast<float>(frame % 20), 0});
        tank->transform().SetRotation(90.0f * static_cast<float>(frame % 4));
        bullet->sceneObject().SetActive(frame % 3 != 0); // a pooled bullet fired and returned
        Frame();
    };
    for (int frame = 0; frame < 6; ++frame) {
        step(frame);
    }
    int made = 0;
    {
        test_support::AllocationScope counted;
        for (int frame = 6; frame < 30; ++frame) {
            step(frame);
        }
        made = counted.count();
    }
    EXPECT_EQ(made, 0);
}

TEST_F(FrameAllocationTest, APooledEffectPlaysWithoutAllocating)
{
    // An explosion made before play and put away, as a pool holds it. Its particles are made when it is
    // first enabled, so taking it out and playing its first burst allocates nothing.
    SceneObject* effect = CreateObject("Explosion");
    effect->SetActive(false); // built like a template's copy: settings first, then enabled
    auto* burst = effect->AddComponent<ParticleSystem>();
    burst->playOnEnable = false;
    burst->count = 24;
    effect->SetActive(true);
    effect->SetActive(false); // into the pool
    Frame();
    int made = 0;
    {
        test_support::AllocationScope counted;
        effect->SetActive(true);
        burst->Play();
        made = counted.count();
    }
    EXPECT_EQ(made, 0);
    Frame();
    EXPECT_EQ(burst->particleCount(), 24);
}

TEST_F(FrameAllocationTest, ACounterShowsNewAndEarlierValuesWithoutAllocating)
{
    ASSERT_FALSE(Font::path().empty());
    auto* counter = CreateObject("Counter")->AddComponent<TextMesh>();
    counter->size = 12;
    const auto show = [&](int value) {
        counter->text = std::to_string(value);
        Frame();
    };
    for (int value = 0; value < 12; ++value) {
        show(value); // one and two digits: the pictures have room for what follows
    }
    const int64_t drawn = counter->image().rasterCount();
    int made = 0;
    {
        test_support::AllocationScope counted;
        for (int value = 12; value < 40; ++value) {
            show(value);
        }
        made = counted.count();
    }
    EXPECT_EQ(made, 0);
    EXPECT_EQ(counter->image().rasterCount(), drawn + 28);
    // A value shown lately comes back as it was drawn: no glyph is drawn again.
    const int64_t before = counter->image().rasterCount();
    show(38);
    show(39);
    EXPECT_EQ(counter->image().rasterCount(), before);
    EXPECT_EQ(counter->image().text(), "39");
}

TEST_F(FrameAllocationTest, APooledSpriteShownForTheFirstTimeAllocatesNothing)
{
    // A pool makes its objects before play and never enables them: the first time one is taken out
    // during play, the drawables' list must already have its place.
    auto picture = Solid({1, 0, 0, 1});
    const auto make = [&picture](std::vector<SceneObject*>& into) {
        for (int i = 0; i < 40; ++i) {
            SceneObject* object = CreateObject("Explosion");
            object->SetActive(false);
            object->AddComponent<SpriteRenderer>()->SetSprite(std::shared_ptr<const Sprite>(picture));
            into.push_back(object);
        }
    };
    // As many shown and put away once, so the frame's own lists have room for forty more sprites.
    std::vector<SceneObject*> earlier;
    make(earlier);
    for (SceneObject* object : earlier) {
        object->SetActive(true);
    }
    Frame();
    for (SceneObject* object : earlier) {
        object->SetActive(false);
    }
    std::vector<SceneObject*> pooled;
    pooled.reserve(40);
    make(pooled);
    Frame();
    int made = 0;
    {
        test_support::AllocationScope counted;
        for (SceneObject* object : pooled) {
            object->SetActive(true);
        }
        Frame();
        made = counted.count();
    }
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(render_test::Near(At({0, 0}), render_test::kRed));
}

TEST_F(FrameAllocationTest, AMarkedCounterDrawsEveryValueIntoPicturesMadeAtItsFirstText)
{
    // A count on a heads-up display: empty (hidden) at zero at first, then one to three digits in play.
    ASSERT_FALSE(Font::path().empty());
    TextImage counter;
    counter.SetCounter("888");
    counter.Set("", 24);
    EXPECT_FALSE(counter.sprite());
    int made = 0;
    float oneDigit = 0;
    {
        test_support::AllocationScope counted;
        for (int value : {1, 2, 0, 3, 9, 10, 0, 11, 99, 100, 250, 1, 999}) {
            counter.Set(value == 0 ? std::string() : std::to_string(value), 24);
            EXPECT_EQ(static_cast<bool>(counter.sprite()), value != 0) << value;
            oneDigit = value == 1 ? counter.sizePixels().x : oneDigit;
        }
        made = counted.count();
    }
    EXPECT_EQ(made, 0);
    EXPECT_EQ(counter.text(), "999");
    EXPECT_GT(counter.sizePixels().x, 2 * oneDigit);
}

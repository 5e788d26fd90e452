// Nothing per frame allocates once warm: a battlefield-like scene is stepped while every allocation through
// operator new is counted.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticLayer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/RenderFixture.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
} // namespace

// The replacement pair is malloc and free on both sides, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (gCounting) {
        ++gAllocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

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
    gAllocations = 0;
    gCounting = true;
    for (int frame = 6; frame < 30; ++frame) {
        step(frame);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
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
    gAllocations = 0;
    gCounting = true;
    effect->SetActive(true);
    burst->Play();
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    Frame();
    EXPECT_EQ(burst->particleCount(), 24);
}

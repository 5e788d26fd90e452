// One frame of the engine loop with 2,000 active objects, each with one component and one box collider,
// 60 of them moving (back and forth across their neighbours, so contacts begin and end).
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

// Counts every allocation of the process, so the benchmark can report allocations per frame once warm.
static std::atomic<long> g_allocations{0};

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
// g++ 12 takes our own malloc-backed new for the standard one and warns about free; the pair matches.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
#pragma GCC diagnostic pop
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace {

using namespace engine;

/// Every object has one: the movers slide along x, the others only count their frames.
class Body : public Component {
public:
    bool moving = false;
    float phase = 0;
    int frames = 0;
    int contacts = 0;

    void Update() override
    {
        ++frames;
        if (moving) {
            phase += Time::deltaTime();
            Vector3 p = transform().localPosition();
            p.x = baseX + 3.0f * std::sin(phase * 4.0f);
            transform().SetLocalPosition(p);
        }
    }
    void OnTriggerEnter(Collider2D&) override { ++contacts; }

    float baseX = 0;
};

void BM_EngineFrame(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    HeadlessRunner run(engine);
    constexpr int kObjects = 2000;
    constexpr int kMoving = 60;
    constexpr int kColumns = 50;
    for (int i = 0; i < kObjects; ++i) {
        SceneObject* object = CreateObject("body");
        const float x = static_cast<float>(i % kColumns) * 2.0f;
        const float y = static_cast<float>(i / kColumns) * 2.0f;
        object->transform().SetLocalPosition({x, y, 0});
        auto* body = object->AddComponent<Body>();
        body->baseX = x;
        body->moving = i % (kObjects / kMoving) == 0 && i / (kObjects / kMoving) < kMoving;
        object->AddComponent<BoxCollider2D>()->size = {1.5f, 1.5f};
    }
    run.Run(120); // warm: every list and buffer has its capacity
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        run.Run(1);
    }
    const long allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["objects"] = kObjects;
    state.counters["moving"] = kMoving;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

/// Answers "Tick" by counting.
class Ticker : public Component {
public:
    Ticker() { On("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
    int ticks = 0;
};

/// A broadcast over a small tree (a root, 8 branches of 8 leaves), as a game object tells its parts.
void BM_BroadcastMessage(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    SceneObject* root = CreateObject("root");
    root->AddComponent<Ticker>();
    for (int i = 0; i < 8; ++i) {
        SceneObject* branch = CreateObject("branch", root);
        branch->AddComponent<Ticker>();
        for (int j = 0; j < 8; ++j) {
            CreateObject("leaf", branch)->AddComponent<Ticker>();
        }
    }
    root->BroadcastMessage("Tick"); // warm
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        root->BroadcastMessage("Tick");
    }
    const long allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BroadcastMessage)->Unit(benchmark::kMicrosecond);

} // namespace

GAME_BENCHMARK_MAIN()

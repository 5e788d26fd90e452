// One frame of the engine loop with 2,000 active objects, each with one component and one box collider,
// 60 of them moving (back and forth across their neighbours, so contacts begin and end).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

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
    for (auto _ : state) {
        run.Run(1);
    }
    state.counters["objects"] = kObjects;
    state.counters["moving"] = kMoving;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

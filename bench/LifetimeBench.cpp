// Destroying many objects in one frame: 10,000 roots, each with one component that runs one waiting
// sequence and one pending delayed call (with = 1), against the same objects with neither (with = 0).
// Only the frame that removes them is timed.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace engine;

/// Starts a long wait and a far delayed call, as a pooled effect or a tank's blink would.
class Waiter : public Component {
public:
    bool busy = false;

    Waiter() { On("Tick", &Waiter::Tick); }
    void Start() override
    {
        if (busy) {
            StartSequence(Wait());
            Invoke("Tick", 1000);
        }
    }
    void Tick() {}

private:
    Sequence Wait() { co_await WaitForSeconds{1000}; }
};

void BM_DestroyManyInOneFrame(benchmark::State& state)
{
    const bool busy = state.range(0) != 0;
    constexpr int kObjects = 10000;
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    HeadlessRunner run(engine);
    std::vector<SceneObject*> objects;
    objects.reserve(kObjects);
    for (auto _ : state) {
        objects.clear();
        for (int i = 0; i < kObjects; ++i) {
            SceneObject* object = CreateObject("waiter");
            object->AddComponent<Waiter>()->busy = busy;
            objects.push_back(object);
        }
        run.Run(1); // every sequence and delayed call starts
        for (SceneObject* object : objects) {
            Destroy(object);
        }
        const auto begin = std::chrono::steady_clock::now();
        run.Run(1);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_DestroyManyInOneFrame)->ArgNames({"with"})->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

GAME_BENCHMARK_MAIN()

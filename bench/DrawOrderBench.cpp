// Putting the world's drawables in order: 4,000 sprites as roots of the scene (pooled objects are roots)
// against the same sprites under one parent (roots = 0). The sprites have no picture and the surface is
// tiny, so the frame's time is the ordering's: numbering the hierarchy and sorting.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {

using namespace engine;

void BM_DrawOrder(benchmark::State& state)
{
    const bool roots = state.range(0) != 0;
    constexpr int kSprites = 4000;
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    HeadlessBackend backend(engine, BackendOptions{.width = 16, .height = 16, .software = true, .audio = false});
    CreateObject("Camera")->AddComponent<Camera>();
    SceneObject* parent = roots ? nullptr : CreateObject("Pool");
    for (int i = 0; i < kSprites; ++i) {
        SceneObject* object = CreateObject("Bullet", parent);
        object->AddComponent<SpriteRenderer>()->sortingOrder = i % 3;
    }
    backend.Run(2);
    for (auto _ : state) {
        backend.Run(1);
    }
    state.counters["drawn"] = backend.worldRenderer().drawnCount();
}
BENCHMARK(BM_DrawOrder)->ArgNames({"roots"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

GAME_BENCHMARK_MAIN()

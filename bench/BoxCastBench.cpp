// Box casts along a tank's line of fire over a battlefield: 2,000 still 12 x 12 terrain colliders on a
// 52 x 52 grid of places (a 26 x 26-cell field of quarter cells), 20 moving 24 x 24 tanks, and 10 casts of
// an 8 x 8 box per frame, each along one of the four directions with no end. The tanks move after the
// contact step and before the casts, as they do when they steer and then look in their Update.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using namespace engine;

void BM_BoxCast(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    Engine engine;
    HeadlessRunner run(engine);
    constexpr int kPlaces = 52;
    constexpr float kPlace = 12;
    constexpr int kTerrain = 2000;
    constexpr int kTanks = 20;
    constexpr int kCastsPerFrame = 10;

    std::mt19937 rng(7);
    std::vector<int> places(kPlaces * kPlaces);
    for (size_t i = 0; i < places.size(); ++i) {
        places[i] = static_cast<int>(i);
    }
    std::shuffle(places.begin(), places.end(), rng);
    for (int i = 0; i < kTerrain; ++i) {
        SceneObject* object = CreateObject("wall");
        const float x = (static_cast<float>(places[i] % kPlaces) + 0.5f) * kPlace;
        const float y = (static_cast<float>(places[i] / kPlaces) + 0.5f) * kPlace;
        object->transform().SetLocalPosition({x, y, 0});
        object->AddComponent<BoxCollider2D>()->size = {kPlace, kPlace};
    }
    std::vector<SceneObject*> tanks;
    for (int i = 0; i < kTanks; ++i) {
        SceneObject* tank = CreateObject("tank");
        tank->transform().SetLocalPosition({static_cast<float>(rng() % 600), static_cast<float>(rng() % 600), 0});
        tank->AddComponent<BoxCollider2D>()->size = {24, 24};
        tanks.push_back(tank);
    }
    run.Run(10);

    const Vector2 directions[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<RaycastHit2D> hits;
    hits.reserve(4096);
    double castSeconds = 0;
    long casts = 0;
    float phase = 0;
    for (auto _ : state) {
        run.Run(1);
        phase += 1.0f / 60.0f;
        for (int i = 0; i < kTanks; ++i) {
            Vector3 p = tanks[static_cast<size_t>(i)]->transform().localPosition();
            p.x += std::sin(phase * 3.0f + static_cast<float>(i));
            tanks[static_cast<size_t>(i)]->transform().SetLocalPosition(p);
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCastsPerFrame; ++i) {
            const Vector2 from = tanks[static_cast<size_t>(i)]->transform().position().xy();
            Physics2D::BoxCastAll(from, {8, 8}, directions[(i + static_cast<int>(casts / kCastsPerFrame)) % 4],
                                  infinity, hits);
            benchmark::DoNotOptimize(hits.data());
        }
        castSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        casts += kCastsPerFrame;
    }
    state.counters["us_per_cast"] = casts > 0 ? castSeconds * 1e6 / static_cast<double>(casts) : 0;
    state.counters["colliders"] = kTerrain + kTanks;
}
BENCHMARK(BM_BoxCast)->Unit(benchmark::kMicrosecond);

} // namespace

GAME_BENCHMARK_MAIN()

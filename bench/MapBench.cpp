// Reading a stored map and laying out its battlefield: what a battle pays once as it starts.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/Grid2D.h"
#include "game/battlefield/ItemView.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/TankView.h"
#include "game/core/JsonRecord.h"
#include "game/core/MapData.h"
#include "game/core/MapFileManager.h"

namespace {

/// The test board of that size (26 or 32), from the test data: the campaign's maps are all 26 x 26.
std::string MapPath(int boardSize)
{
    return std::string(TANKBATTLE_TEST_DATA) + "/maps/" + (boardSize == 32 ? "TestBoard-32" : "TestBoard-26a") + ".json";
}

void BM_ParseStoredMap(benchmark::State& state)
{
    const std::string name = MapPath(static_cast<int>(state.range(0)));
    const std::optional<std::string> text = game::MapFileManager::ReadText(name);
    if (!text) {
        state.SkipWithError(("no test board " + name).c_str());
        return;
    }
    for (auto _ : state) {
        game::MapData map;
        std::string error;
        const bool read = game::FromJsonText(*text, map, error);
        const bool playable = read && map.FindFault().empty();
        benchmark::DoNotOptimize(playable);
        benchmark::DoNotOptimize(map.ground.data());
    }
    state.SetLabel(name.substr(name.rfind('/') + 1));
}

void BM_CreateGameMap(benchmark::State& state)
{
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    const std::string name = MapPath(static_cast<int>(state.range(0)));
    std::optional<game::MapData> map = game::MapFileManager::Load<game::MapData>(name);
    if (!map || !map->FindFault().empty()) {
        state.SkipWithError(("no playable test board " + name).c_str());
        return;
    }
    engine::Engine engine;
    engine::HeadlessRunner runner(engine);
    engine::SceneObject* root = engine::CreateObject("Battlefield");
    auto* display = root->AddComponent<game::MapDisplay>();
    display->atlas = engine::SpriteAtlas::Load("Battle");
    display->elementTemplate = {"Element", [](engine::SceneObject& o) {
                                    o.AddComponent<engine::SpriteRenderer>();
                                    o.AddComponent<game::Element>();
                                }};
    display->itemTemplate = {"Item", [](engine::SceneObject& o) {
                                 o.AddComponent<engine::SpriteRenderer>();
                                 o.AddComponent<game::ItemView>();
                             }};
    display->underGround = engine::CreateObject("UnderGround", root);
    display->ground = engine::CreateObject("Ground", root);
    display->sky = engine::CreateObject("Sky", root);
    display->items = engine::CreateObject("Items", root);
    display->others = engine::CreateObject("Others", root);
    display->AdjustBoard(map->boardSize);

    for (auto _ : state) {
        benchmark::DoNotOptimize(display->CreateGameMap(*map));
        state.PauseTiming();
        display->ClearMap();
        runner.Run(1); // the destroys happen at the end of a frame
        state.ResumeTiming();
    }
    state.SetLabel(name.substr(name.rfind('/') + 1));
}

/// A 26 x 26 or 32 x 32 speed grid with some slow cells, and an element grid with some blocks.
struct Grids {
    explicit Grids(int size)
    {
        speeds.Reset(size, 1.0f);
        elements.Reset(size, nullptr);
        for (int i = 0; i < size; i += 3) {
            speeds(i, size - 1 - i) = 0.5f;
            elements(i, i) = reinterpret_cast<game::Element*>(&speeds);
        }
    }
    game::Grid2D<float> speeds;
    game::Grid2D<game::Element*> elements;
};

/// The whole board, each cell with its four neighbours: a sweep the compiler can vectorise when reads
/// are unchecked (the neighbours stay on the board, so the unchecked grid can be measured too).
void BM_GridSweep(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const Grids grids(size);
    for (auto _ : state) {
        float sum = 0.0f;
        int blocked = 0;
        for (int x = 1; x + 1 < size; ++x) {
            for (int y = 1; y + 1 < size; ++y) {
                const auto& s = grids.speeds;
                sum += s(x, y) + s(x - 1, y) + s(x + 1, y) + s(x, y - 1) + s(x, y + 1);
                blocked += grids.elements(x + 1, y) != nullptr ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(blocked);
    }
    state.SetItemsProcessed(state.iterations() * (size - 2) * (size - 2) * 6);
}

/// What tanks and bullets do each frame: scattered probes of the cells ahead of them, two grids each.
void BM_GridProbes(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const Grids grids(size);
    std::vector<std::pair<int, int>> probes;
    unsigned seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        probes.emplace_back(static_cast<int>((seed >> 8) % static_cast<unsigned>(size)),
                            static_cast<int>((seed >> 20) % static_cast<unsigned>(size)));
    }
    for (auto _ : state) {
        float sum = 0.0f;
        int blocked = 0;
        for (const auto& [x, y] : probes) {
            sum += grids.speeds(x, y);
            blocked += grids.elements(x, y) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(blocked);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(probes.size()) * 2);
}

} // namespace

BENCHMARK(BM_ParseStoredMap)->Arg(26)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateGameMap)->Arg(26)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridSweep)->Arg(26)->Arg(32)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_GridProbes)->Arg(26)->Arg(32)->Unit(benchmark::kNanosecond);

GAME_BENCHMARK_MAIN()

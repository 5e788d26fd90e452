// The battle's worst frame: crazy difficulty (eight enemy slots on the field), a 32 board, a 45-tank wave,
// the main tank on autoplay, bullets everywhere. One iteration is one whole engine frame headless: the
// contact step, the drivers and the battle's update (nothing is drawn). Heap allocations are counted by
// the global allocator below; once the battle is warm there should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleControl.h"
#include "game/battle/BattleRunner.h"
#include "game/battle/TankControl.h"
#include "game/core/MapCore.h"
#include "game/core/MapData.h"

namespace {

std::atomic<int64_t> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr int kBoard = 32;
constexpr int kCrazy = 3;
constexpr int kCampaignIndex = 11; // land 1, area 1: a random wave
constexpr int kLastLevel = 9;      // with crazy and a 32 board: 45 enemies

/// An open 32 board with a few brick walls and rock posts, the base in its brick ring at the bottom.
game::MapData WorstCaseMap()
{
    game::MapData map(kBoard);
    map.others = {{10, 0}, {20, 0}, {0, 30}, {15, 30}, {30, 30}, {15, 1}};
    auto put = [&map](int x, int y, int code) { map.ground[static_cast<size_t>(y * kBoard + x)] = code; };
    for (int x = 4; x < 28; x += 6) {
        for (int y = 8; y < 24; ++y) {
            put(x, y, y % 5 == 0 ? game::MapCore::ELEMENT_ROCK : game::MapCore::ELEMENT_BRICK_0);
        }
    }
    for (int x = 14; x <= 17; ++x) {
        put(x, 3, game::MapCore::ELEMENT_BRICK_0);
    }
    put(14, 1, game::MapCore::ELEMENT_BRICK_0);
    put(14, 2, game::MapCore::ELEMENT_BRICK_0);
    put(17, 1, game::MapCore::ELEMENT_BRICK_0);
    put(17, 2, game::MapCore::ELEMENT_BRICK_0);
    return map;
}

struct WarmBattle {
    std::unique_ptr<game::BattleRunner> runner;

    void Begin(uint64_t seed)
    {
        runner.reset();
        game::BattleRunSettings settings;
        settings.difficulty = kCrazy;
        settings.seed = seed;
        settings.lives = 1000; // the player never runs out: the field stays full
        runner = std::make_unique<game::BattleRunner>(settings);
        runner->Start(WorstCaseMap(), kCampaignIndex, kLastLevel);
        // Warm: every slot has entered and the pool holds enough bullets, items and effects.
        for (int frame = 0; frame < 60 * 20 && !runner->isOver(); ++frame) {
            runner->Step();
        }
    }
    int AliveTanks() const
    {
        int alive = 0;
        for (const game::TankControl* tank : runner->objects().battle->tankList()) {
            alive += tank->isDead ? 0 : 1;
        }
        return alive;
    }
};

void BM_BattleFrameWorstCase(benchmark::State& state)
{
    const std::filesystem::path dataFolder = std::filesystem::temp_directory_path() / "battle-bench";
    std::filesystem::create_directories(dataFolder);
    engine::Application::SetPersistentDataPath(dataFolder.string());
    engine::PlayerPrefs::Reset();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});

    WarmBattle battle;
    uint64_t seed = 1;
    battle.Begin(seed);
    int64_t frames = 0;
    int64_t allocated = 0;
    int64_t bullets = 0;
    int64_t alive = 0;
    for (auto _ : state) {
        if (battle.runner->isOver()) {
            state.PauseTiming();
            battle.Begin(++seed);
            state.ResumeTiming();
        }
        const int64_t before = allocations.load(std::memory_order_relaxed);
        battle.runner->Step();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        bullets += static_cast<int64_t>(battle.runner->objects().battle->bullets.size());
        alive += battle.AliveTanks();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["bullets_in_flight"] = static_cast<double>(bullets) / static_cast<double>(frames);
    state.counters["tanks_alive"] = static_cast<double>(alive) / static_cast<double>(frames);
    state.counters["battles"] = static_cast<double>(seed);
    battle.runner.reset();
    engine::PlayerPrefs::Reset();
    engine::Log::SetSink(nullptr);
}
BENCHMARK(BM_BattleFrameWorstCase)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace

BENCHMARK_MAIN();

// The battle's worst frame: crazy difficulty (eight enemy slots on the field), a 32 board, a 45-tank wave,
// the main tank on autoplay, bullets everywhere. One iteration is one whole engine frame headless: the
// contact step, the drivers and the battle's update (nothing is drawn). Heap allocations are counted by
// the counting allocator; once the battle is warm there should be none. Nothing is drawn, so the list of
// drawables must stay flat on its own (pooled objects taken out and put back thousands of times a battle):
// its length at the warm start and its longest are reported, with the process's peak resident memory. A
// second benchmark plays half an hour of such battles back to back and reports how both grow meanwhile.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/resource.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/WorldRenderer.h"
#include "game/battle/BattleControl.h"
#include "game/battle/BattleRunner.h"
#include "game/battle/Bullet.h"
#include "game/battle/TankControl.h"
#include "game/core/MapCore.h"
#include "game/core/MapData.h"

namespace {

constexpr int kBoard = 32;
constexpr int kCrazy = 3;
constexpr int kCampaignIndex = 11; // land 1, area 1: a random wave
constexpr int kLastLevel = 9;      // with crazy and a 32 board: 45 enemies

/// An open 32 board with a few short walls, the base in its brick ring at the bottom.
game::MapData WorstCaseMap()
{
    game::MapData map(kBoard);
    map.others = {{10, 0}, {20, 0}, {0, 30}, {15, 30}, {30, 30}, {15, 1}};
    auto put = [&map](int x, int y, int code) { map.ground[static_cast<size_t>(y * kBoard + x)] = code; };
    // Short walls and posts, so most bullets fly a long way before they strike something.
    for (int x = 4; x < 28; x += 8) {
        for (int y = 12; y < 16; ++y) {
            put(x, y, y == 12 ? game::MapCore::ELEMENT_ROCK : game::MapCore::ELEMENT_BRICK_0);
        }
    }
    for (int x = 14; x <= 17; ++x) {
        put(x, 3, game::MapCore::ELEMENT_BRICK_0);
    }
    put(14, 1, game::MapCore::ELEMENT_BRICK_0);
    put(14, 2, game::MapCore::ELEMENT_BRICK_0);
    put(17, 1, game::MapCore::ELEMENT_BRICK_0);
    put(17, 2, game::MapCore::ELEMENT_BRICK_0);
    // Gold before the base's ring keeps it standing for a long while: the field stays full.
    for (int x = 12; x <= 19; ++x) {
        put(x, 5, game::MapCore::ELEMENT_GOLD);
    }
    for (int y = 0; y <= 4; ++y) {
        put(12, y, game::MapCore::ELEMENT_GOLD);
        put(19, y, game::MapCore::ELEMENT_GOLD);
    }
    return map;
}

struct WarmBattle {
    static constexpr size_t kBulletsInFlight = 40;
    static constexpr int kShotsPerFrame = 4;
    static constexpr int kWarmFrames = 60 * 60; ///< a minute of battle fills the pool
    static constexpr float kShotSpacing = 3 * game::MapCore::displayScale;
    /// Past the rules' limit (3 at most), but within the room a tank keeps for its bullets in flight.
    static constexpr size_t kMostShotsPerTank = 8;
    std::unique_ptr<game::BattleRunner> runner;
    int nextShooter = 0;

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
        for (int frame = 0; frame < kWarmFrames && !runner->isOver(); ++frame) {
            TopUpBullets();
            runner->Step();
        }
    }
    /// Keeps about kBulletsInFlight bullets flying: the live enemies fire out of turn, through the
    /// tank's own firing, beyond what their reload and bullet limit would allow.
    void TopUpBullets()
    {
        game::BattleControl* battle = runner->objects().battle;
        const auto& enemies = battle->enemyTank();
        for (int tries = 0; tries < kShotsPerFrame && battle->bullets.size() < kBulletsInFlight; ++tries) {
            game::TankControl* tank = enemies[static_cast<size_t>(nextShooter++) % enemies.size()];
            if (!tank->isDead && tank->bullets.size() < kMostShotsPerTank && HasRoomToFire(*tank)) {
                tank->Fire();
            }
        }
    }
    /// Two shots too close together would strike each other at once.
    static bool HasRoomToFire(const game::TankControl& tank)
    {
        if (tank.bullets.empty()) {
            return true;
        }
        const engine::Vector3 last = tank.bullets.back()->transform().localPosition();
        const engine::Vector3 from = tank.mapPosition();
        return (last.xy() - from.xy()).Length() > kShotSpacing;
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

/// The battle's settings in a folder of their own, and a quiet log, for the benchmark's time.
struct BenchFolder {
    BenchFolder()
    {
        const std::filesystem::path dataFolder = std::filesystem::temp_directory_path() / "battle-bench";
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        engine::PlayerPrefs::Reset();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~BenchFolder()
    {
        engine::PlayerPrefs::Reset();
        engine::Log::SetSink(nullptr);
    }
};

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// One frame of the worst case: a new battle, untimed, when the last one has ended, then the bullets topped
/// up and the step. Returns what the frame allocated.
int64_t WorstCaseFrame(benchmark::State& state, WarmBattle& battle, uint64_t& seed)
{
    if (battle.runner->isOver()) {
        state.PauseTiming();
        battle.Begin(++seed);
        state.ResumeTiming();
    }
    const int64_t before = bench::Allocations();
    battle.TopUpBullets();
    battle.runner->Step();
    return bench::Allocations() - before;
}

void BM_BattleFrameWorstCase(benchmark::State& state)
{
    const BenchFolder folder;
    WarmBattle battle;
    uint64_t seed = 1;
    battle.Begin(seed);
    int64_t frames = 0;
    int64_t allocated = 0;
    int64_t bullets = 0;
    int64_t mostBullets = 0;
    int64_t alive = 0;
    const size_t listedWarm = engine::WorldRenderer::listedCount();
    size_t listedMost = listedWarm;
    for (auto _ : state) {
        allocated += WorstCaseFrame(state, battle, seed);
        const auto inFlight = static_cast<int64_t>(battle.runner->objects().battle->bullets.size());
        bullets += inFlight;
        mostBullets = std::max(mostBullets, inFlight);
        alive += battle.AliveTanks();
        listedMost = std::max(listedMost, engine::WorldRenderer::listedCount());
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["bullets_in_flight"] = static_cast<double>(bullets) / static_cast<double>(frames);
    state.counters["most_bullets"] = static_cast<double>(mostBullets);
    state.counters["tanks_alive"] = static_cast<double>(alive) / static_cast<double>(frames);
    state.counters["battles"] = static_cast<double>(seed);
    state.counters["drawables_listed_warm"] = static_cast<double>(listedWarm);
    state.counters["drawables_listed_most"] = static_cast<double>(listedMost);
    state.counters["peak_rss_kb"] = static_cast<double>(PeakResidentKb());
    battle.runner.reset();
}
BENCHMARK(BM_BattleFrameWorstCase)->Unit(benchmark::kMicrosecond)->Iterations(20000);

/// Half an hour of game time of the worst case, battle after battle as a soak plays them (each its own
/// engine, as in tools/soak), nothing drawn. After the first battle is warm, neither the list of drawables
/// (within a battle: bounded by its sweep) nor the process's memory may grow: reported as the longest list
/// and the growth of the peak resident memory from then to the end.
void BM_LongRunStaysFlat(benchmark::State& state)
{
    const BenchFolder folder;
    WarmBattle battle;
    uint64_t seed = 1;
    battle.Begin(seed);
    const size_t listedWarm = engine::WorldRenderer::listedCount();
    size_t listedMost = listedWarm;
    const long peakWarm = PeakResidentKb();
    int64_t allocated = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        allocated += WorstCaseFrame(state, battle, seed);
        listedMost = std::max(listedMost, engine::WorldRenderer::listedCount());
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["battles"] = static_cast<double>(seed);
    state.counters["drawables_listed_warm"] = static_cast<double>(listedWarm);
    state.counters["drawables_listed_most"] = static_cast<double>(listedMost);
    state.counters["peak_rss_warm_kb"] = static_cast<double>(peakWarm);
    state.counters["peak_rss_growth_kb"] = static_cast<double>(PeakResidentKb() - peakWarm);
    battle.runner.reset();
}
BENCHMARK(BM_LongRunStaysFlat)->Unit(benchmark::kMicrosecond)->Iterations(60 * 60 * 30);

} // namespace

GAME_BENCHMARK_MAIN()

// A whole frame of the battle scene as a player sees it, headless at 1136 x 640: the rules, the game
// pad and heads-up display, and the drawing of the board, the tanks, the counters and the buttons, on a
// crazy battle with every enemy slot on the field (the computer drives the player's tank, who never runs
// out of lives), with its music and sounds playing. Beside it, in the same run, the naive draw of 2,000
// sprites one by one, the yardstick the scene's frame should stay within a quarter of. Both on the
// accelerated and the software renderer.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRenderer.h"
#include "game/battle/BattleControl.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kCrazy = 3;
constexpr int kLand = 9; // late in the campaign: large boards and long waves
constexpr int kArea = 9;
constexpr int kWarmFrames = 60 * 20;

/// A headless screen on the renderer the benchmark's argument asks for; null (the run skipped) when the
/// accelerated one is not to be had.
std::unique_ptr<engine::HeadlessBackend> Screen(benchmark::State& state, engine::Engine& engine)
{
    const bool software = state.range(0) != 0;
    auto backend = std::make_unique<engine::HeadlessBackend>(
        engine, engine::BackendOptions{
                    .width = kWidth, .height = kHeight, .software = software, .accelerated = !software, .audio = true});
    if (!software && backend->software()) {
        state.SkipWithError("no accelerated renderer here");
        return nullptr;
    }
    return backend;
}

/// CPU time of the whole process, the GL rasteriser's threads included (the benchmark's own CPU column
/// counts the calling thread only): on a machine shared with other work it varies far less than time.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Waits for the device to finish the frame, so the time is the drawing's and not its queueing's.
void Finish()
{
    engine::Texture2D pixel(1, 1);
    pixel.ReadPixels({0, 0, 1, 1}, 0, 0);
}

void StartBattle()
{
    game::SceneBuilders::RegisterAll();
    game::BattleSetup setup = game::CampaignProgress::NewBattle(kLand, kArea, false);
    setup.difficulty = kCrazy;
    setup.lives = 1000;
    setup.autoplay = true;
    game::CampaignProgress::Begin(setup);
    engine::SceneManager::LoadScene(std::string(game::SceneBuilders::kGameScene));
}

bool BattleOver()
{
    const game::BattleControl* battle = game::BattleControl::share();
    return !battle || battle->isGameOver() || battle->isGameComplete();
}

void BM_BattleSceneFrame(benchmark::State& state)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "battle-scene-bench";
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    engine::PlayerPrefs::Reset();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    {
        engine::Engine engine;
        const std::unique_ptr<engine::HeadlessBackend> screen = Screen(state, engine);
        if (!screen) {
            return;
        }
        engine::HeadlessBackend& backend = *screen;
        StartBattle();
        backend.Run(kWarmFrames);
        int64_t frames = 0;
        int64_t allocated = 0;
        int64_t copied = 0;
        int64_t composed = 0;
        int64_t calls = 0;
        int64_t inPart = 0;
        int64_t pixels = 0;
        int battles = 1;
        double cpuMs = 0;
        for (auto _ : state) {
            if (BattleOver()) {
                state.PauseTiming();
                StartBattle();
                backend.Run(kWarmFrames);
                ++battles;
                state.ResumeTiming();
            }
            const int64_t before = bench::Allocations();
            const int64_t copiedBefore = engine::Graphics::backdropsCopied();
            const int64_t composedBefore = engine::Graphics::backdropsComposed();
            const int64_t inPartBefore = engine::Graphics::framesDrawnInPart();
            const int64_t pixelsBefore = engine::Graphics::pixelsDrawn();
            const double cpuBefore = ProcessCpuMs();
            backend.Run(1);
            const int64_t made = bench::Allocations() - before;
            // The frame that ends a battle shows its result and records the campaign: the end of the
            // battle, not a frame of it.
            if (!BattleOver()) {
                allocated += made;
                copied += engine::Graphics::backdropsCopied() - copiedBefore;
                composed += engine::Graphics::backdropsComposed() - composedBefore;
                calls += engine::Graphics::backdropCalls();
                inPart += engine::Graphics::framesDrawnInPart() - inPartBefore;
                pixels += engine::Graphics::pixelsDrawn() - pixelsBefore;
                ++frames;
            }
            Finish();
            cpuMs += ProcessCpuMs() - cpuBefore;
        }
        state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
        state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(std::max<int64_t>(frames, 1));
        state.counters["battles"] = battles;
        // Shares of the frames that copied the backdrop from its picture, and that composed it anew.
        state.counters["backdrop_copied"] = static_cast<double>(copied) / static_cast<double>(std::max<int64_t>(frames, 1));
        state.counters["backdrop_composed"] = static_cast<double>(composed) / static_cast<double>(std::max<int64_t>(frames, 1));
        // Drawing calls a frame takes from the backdrop's picture, on average.
        state.counters["backdrop_calls"] = static_cast<double>(calls) / static_cast<double>(std::max<int64_t>(frames, 1));
        // Shares of the frames that drew only what changed, and of the screen's pixels a frame drew anew.
        state.counters["drawn_in_part"] = static_cast<double>(inPart) / static_cast<double>(std::max<int64_t>(frames, 1));
        state.counters["pixels_drawn"] =
            static_cast<double>(pixels) / (static_cast<double>(std::max<int64_t>(frames, 1)) * kWidth * kHeight);
        state.SetLabel(backend.rendererName() + ", drawn " + std::to_string(backend.worldRenderer().drawnCount()));
    }
    game::CampaignProgress::Forget();
    engine::PlayerPrefs::Reset();
    engine::Log::SetSink(nullptr);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_BattleSceneFrame)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

/// 2,000 sprites of 24 x 24 pixels over the screen, taken in turn from the board's own pictures in the
/// battle atlas (bricks, rock, metal, water, ...), each turned a quarter more than the last and every
/// third tinted, all drawn one by one with no cache.
void BM_NaiveSprites(benchmark::State& state)
{
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    {
        engine::Engine engine;
        const std::unique_ptr<engine::HeadlessBackend> screen = Screen(state, engine);
        if (!screen) {
            return;
        }
        engine::HeadlessBackend& backend = *screen;
        engine::CreateObject("Camera")->AddComponent<engine::Camera>()->orthographicSize = kHeight / 2.0f;
        const std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load("Battle");
        std::vector<const engine::Sprite*> board;
        if (atlas) {
            for (const std::string& name : atlas->names()) {
                const engine::Sprite* sprite = atlas->GetSprite(name);
                if (sprite->rect.width == 24 && sprite->rect.height == 24 && !sprite->plain) { // pictures, not fills
                    board.push_back(sprite);
                }
            }
        }
        if (board.empty()) {
            state.SkipWithError("no 24-pixel board pictures in the battle atlas");
            return;
        }
        std::vector<engine::Transform*> sprites;
        for (int i = 0; i < 2000; ++i) {
            engine::SceneObject* object = engine::CreateObject("Sprite");
            const int column = i % 47;
            const int row = (i / 47) % 26;
            object->transform().SetPosition({-kWidth / 2.0f + 12 + 24.0f * column, -kHeight / 2.0f + 12 + 24.0f * row});
            object->transform().SetRotation(90.0f * static_cast<float>(i % 4));
            auto* renderer = object->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(board[static_cast<size_t>(i) % board.size()]);
            renderer->size = {24, 24}; // whatever the sprite's units, 24 screen pixels
            if (i % 3 == 0) {
                renderer->color = {1, 0.75f, 0.75f, 0.8f};
            }
            sprites.push_back(&object->transform());
        }
        backend.Run(2);
        int frame = 0;
        double cpuMs = 0;
        for (auto _ : state) {
            const double cpuBefore = ProcessCpuMs();
            // A hundred of them move, as tanks and bullets would.
            ++frame;
            for (size_t i = 0; i < 100; ++i) {
                engine::Vector3 at = sprites[i]->position();
                at.x += frame % 48 < 24 ? 1.0f : -1.0f;
                sprites[i]->SetPosition(at);
            }
            backend.Run(1);
            Finish();
            cpuMs += ProcessCpuMs() - cpuBefore;
        }
        state.counters["process_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
        state.SetLabel(backend.rendererName());
    }
    engine::Log::SetSink(nullptr);
}
BENCHMARK(BM_NaiveSprites)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

GAME_BENCHMARK_MAIN()

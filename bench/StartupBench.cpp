// Start-up: from nothing to the first drawn frame of the title (SDL, the window and renderer, the
// atlases, the settings and progress store, the startup scene), beside a bare SDL window's start and
// first frame in the same run; the change from the title to a drawn first frame of the main scene; and
// the change from the main scene, as an area button starts a run, to the first drawn frame of the battle
// (its board, tanks and count-down). Every start is cold: the atlases are unloaded and the data folder is
// empty.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "game/battle/BattleControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/main_scene/MainSceneControl.h"
#include "game/main_scene/MainStageMenu.h"
#include "game/progress/GameStatus.h"
#include "game/scenes/SceneBuilders.h"

using namespace engine;

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

/// An empty data folder of the benchmark's own, so each start meets a first installation.
void FreshData()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tankbattle-startup-bench";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    Application::SetPersistentDataPath(folder.string());
    PlayerPrefs::Reset();
    SpriteAtlas::UnloadAll();
}

/// The game from nothing to its title's first drawn frame.
struct StartedGame {
    explicit StartedGame(bool software)
        : backend(engine, BackendOptions{.width = kWidth,
                                         .height = kHeight,
                                         .software = software,
                                         .accelerated = !software,
                                         .audio = false})
    {
        game::SceneBuilders::RegisterAll();
        SceneManager::LoadScene(std::string(game::SceneBuilders::kStartupScene));
        backend.Run(2); // the load takes effect in the first frame; the second draws the title
    }

    Engine engine;
    HeadlessBackend backend;
};

void BareSdlWindow(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
                   : nullptr;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 10, 12, 18, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
}
BENCHMARK(BareSdlWindow)->ArgNames({"software"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ColdStartToTitle(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    Log::SetMinimumLevel(LogLevel::Warning);
    for (auto _ : state) {
        FreshData();
        StartedGame started(software);
        state.SetLabel(started.backend.rendererName());
    }
}
BENCHMARK(ColdStartToTitle)->ArgNames({"software"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void TitleToMainScene(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    Log::SetMinimumLevel(LogLevel::Warning);
    FreshData();
    StartedGame started(software);
    HeadlessBackend& backend = started.backend;
    for (auto _ : state) {
        SceneManager::LoadScene(std::string(game::SceneBuilders::kMainScene));
        backend.Run(2); // the scene is built at the end of the first frame, drawn in the second
        state.PauseTiming();
        SceneManager::LoadScene(std::string(game::SceneBuilders::kStartupScene));
        backend.Run(1);
        state.ResumeTiming();
    }
    state.SetLabel(backend.rendererName());
}
BENCHMARK(TitleToMainScene)->ArgNames({"software"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// Waits for the device to finish the frame, so the time is the drawing's and not its queueing's.
void Finish()
{
    Texture2D pixel(1, 1);
    pixel.ReadPixels({0, 0, 1, 1}, 0, 0);
}

/// The main scene's level menu, open on `land` as a tap on its city leaves it.
game::MainStageMenu* LevelMenu(int land)
{
    SceneObject* object = FindObject("Main Scene Control");
    auto* control = object ? object->GetComponent<game::MainSceneControl>() : nullptr;
    auto* menu = control ? dynamic_cast<game::MainStageMenu*>(control->gameStageMenu) : nullptr;
    if (menu) {
        game::GameStatus::share().landIndex = land;
        control->ChangeMenu(menu);
    }
    return menu;
}

void MainSceneToGameScene(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    const int land = static_cast<int>(state.range(1));
    Log::SetMinimumLevel(LogLevel::Warning);
    FreshData();
    StartedGame started(software);
    HeadlessBackend& backend = started.backend;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene(std::string(game::SceneBuilders::kMainScene));
        backend.Run(2);
        game::MainStageMenu* menu = LevelMenu(land);
        backend.Run(1);
        Finish();
        state.ResumeTiming();
        if (!menu) {
            state.SkipWithError("the main scene has no level menu");
            break;
        }
        // The area button's own press: the run is set up and the battle scene asked for.
        menu->OnClickMapButton(0);
        // The load happens at the end of this frame; the next starts the battle's start-up, which builds
        // the battle at its end of frame, so the board and the count-down are on the picture it leaves.
        backend.Run(2);
        Finish();
        const game::BattleControl* battle = game::BattleControl::share();
        if (!battle || !battle->map || !battle->map->starBase) {
            state.SkipWithError("no battle built after two frames");
            break;
        }
    }
    state.SetLabel(backend.rendererName());
}
BENCHMARK(MainSceneToGameScene)
    ->ArgNames({"software", "land"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 9})
    ->Args({1, 9})
    ->Unit(benchmark::kMillisecond);

} // namespace

GAME_BENCHMARK_MAIN()

#include "game/app/RunModes.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/WebBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/app/BoardCodes.h"
#include "game/app/Gallery.h"
#include "game/app/PageHooks.h"
#include "game/app/ScratchDataFolder.h"
#include "game/battle/BattleControl.h"
#include "game/core/GameConfig.h"
#include "game/editor/ConstructionControl.h"
#include "game/progress/CampaignProgress.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"
#include "game/replay/BattleRecording.h"
#include "game/replay/ReplayPlayer.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/Tour.h"

namespace game {

using engine::Application;
using engine::BackendOptions;
using engine::Engine;
using engine::HeadlessBackend;
using engine::SceneManager;

int RunModes::Run(const LaunchOptions& given)
{
    if (!given.mapCodeFile.empty()) {
        return BoardCodes::PrintCode(given.mapCodeFile);
    }
    LaunchOptions options = given;
    if (!options.playCode.empty()) {
        options.playBoard = BoardCodes::PlayableBoard(options.playCode);
        if (!options.playBoard) {
            return 2;
        }
    }
    if (!options.tour.empty()) {
        return Tour(options.tour);
    }
    if (!options.gallery.empty()) {
        return Gallery::Run(options.gallery);
    }
    if (!options.replay.empty()) {
        const ScratchDataFolder data("replay", options.ownData);
        return ReplayPlayer::PlayFile(options.replay, !options.headless);
    }
    if (!options.record.empty()) {
        const ScratchDataFolder data("record", options.ownData);
        return BattleRecording::RecordFile(options.recording, options.record);
    }
    if (options.headless && options.autoplay) {
        return Autoplay(options);
    }
    if (options.headless) {
        return Headless(options);
    }
#ifdef __EMSCRIPTEN__
    return Browser(options);
#else
    return Window(options);
#endif
}

void RunModes::StartGame(const LaunchOptions& options)
{
    SceneBuilders::RegisterAll();
    if (!options.editCode.empty() && !options.battle()) {
        ConstructionControl::pendingCode = options.editCode;
        SceneManager::LoadScene(std::string(SceneBuilders::kConstructionScene));
        return;
    }
    if (!options.battle()) {
        SceneManager::LoadScene(std::string(SceneBuilders::kStartupScene));
        return;
    }
    BattleSetup setup =
        options.playBoard
            ? CampaignProgress::BuiltBattle(*options.playBoard, GameControl::share().difficulty())
            : CampaignProgress::NewBattle(options.land.value_or(0), options.area.value_or(0), options.twoPlayers);
    setup.difficulty = options.difficulty.value_or(setup.difficulty);
    setup.autoplay = options.autoplay;
    setup.unattended = options.headless;
    setup.seed = options.seed;
    CampaignProgress::Begin(setup);
    SceneManager::LoadScene(std::string(SceneBuilders::kGameScene));
}

int RunModes::Autoplay(const LaunchOptions& options, long long longestBattle)
{
    // Unless told where, the run keeps its settings and progress apart from the player's.
    const ScratchDataFolder data("autoplay", options.ownData);
    int64_t frames = 0;
    BattleOutcome outcome;
    bool started = false;
    {
        Engine engine;
        HeadlessBackend backend(engine, BackendOptions{.audio = false});
        StartGame(options);
        const BattleControl* battle = nullptr;
        while (frames < longestBattle) {
            backend.Run(1);
            ++frames;
            battle = BattleControl::share();
            if (battle && (battle->isGameComplete() || battle->isGameOver())) {
                break;
            }
            if (!battle && frames > 10) {
                break; // the battle could not start (its reason is in the log)
            }
        }
        started = battle != nullptr;
        outcome = BattleRunner::OutcomeOf(battle, frames);
        // Stars are what a won area records; a lost battle earns none.
        outcome.starScore = outcome.victory ? std::clamp(outcome.starScore, 0, 3) : 0;
        CampaignProgress::Forget();
    }
    std::printf("%s\n", outcome.ToString().c_str());
    // As battle_run and --replay report it: 0 decided, 1 still undecided at the bound, 2 never started.
    if (!started) {
        std::fprintf(stderr, "tankbattle: the battle could not start (the reason is in the log above)\n");
        return 2;
    }
    return outcome.finished ? 0 : 1;
}

int RunModes::Tour(const std::string& folder)
{
    game::Tour::AddMainScenePages();
    game::Tour::AddBattleScenePages();
    game::Tour::AddConstructionScenePages();
    const int written = game::Tour::Run(folder);
    if (written < 0) {
        return 1;
    }
    std::printf("tour: %d pictures in %s\n", written, folder.c_str());
    return 0;
}

int RunModes::Headless(const LaunchOptions& options)
{
    Engine engine;
    HeadlessBackend backend(engine);
    StartGame(options);
    backend.Run(options.frames > 0 ? options.frames : 1);
    if (!options.screenshot.empty() && !backend.SavePng(options.screenshot)) {
        return 1;
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
// In a page the browser runs the frames after main has returned to it, so what they use outlives main.
// Quitting shows the title again: a page is not closed by its game.
int RunModes::Browser(const LaunchOptions& options)
{
    PageHooks::Keep();
    static Engine engine;
    static engine::WebBackend backend(engine);
    if (!backend.ok()) {
        return 1; // the page shows why it cannot play (its failure cover)
    }
    StartGame(options);
    backend.Run(std::string(SceneBuilders::kStartupScene));
}
#else
int RunModes::Window(const LaunchOptions& options)
{
    Engine engine;
    engine::SdlBackend backend(engine, BackendOptions{.title = GameConfig::gameName()});
    if (!backend.ok()) {
        return 1;
    }
    StartGame(options);
    if (options.screenshot.empty()) {
        backend.Run(options.frames);
        return 0;
    }
    // The last frame is saved between drawing and showing, while its picture is still there to read.
    const int frames = options.frames > 0 ? options.frames : 1;
    if (frames > 1) {
        backend.Run(frames - 1); // Run(0) would mean until the window closes
    }
    backend.PumpEvents();
    engine.Step(1'000'000 / 60);
    const bool saved = backend.SavePng(options.screenshot);
    backend.Show();
    return saved ? 0 : 1;
}
#endif

} // namespace game

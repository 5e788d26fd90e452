#include "game/replay/ReplayPlayer.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/core/GameLog.h"
#include "game/replay/KeyboardInputControl.h"
#include "game/replay/ReplayWindow.h"

namespace game {

namespace {

void Feed(engine::InputFeed& input, const BattleReplay::Event& event)
{
    using Kind = BattleReplay::Event::Kind;
    switch (event.kind) {
    case Kind::Key:
        input.KeyEvent(static_cast<engine::KeyCode>(event.code), event.down);
        break;
    case Kind::MouseMove:
        input.MouseMove(event.position);
        break;
    case Kind::MouseButton:
        input.MouseButtonEvent(event.code, event.down);
        break;
    case Kind::Touch:
        input.TouchEvent(event.code, event.phase, event.position);
        break;
    }
}

} // namespace

ReplayResult ReplayPlayer::Play(const BattleReplay& replay, bool inWindow)
{
    ReplayResult result;
    BattleRunner runner(replay.settings);
    result.started = runner.Start() && (!replay.keyboard || KeyboardInputControl::DriveMainTank(runner));
    if (!result.started) {
        return result;
    }
    std::unique_ptr<ReplayWindow> window = inWindow ? std::make_unique<ReplayWindow>(runner) : nullptr;
    engine::InputFeed& input = engine::Engine::Current().input();
    size_t next = 0;
    int64_t frame = 0;
    // A recording ends in the frame its battle is decided: frames after that (a damaged or hostile file)
    // are not played, and the state is compared where the battle ended.
    for (size_t r = 0; r < replay.frameRuns.size() && !runner.isOver(); ++r) {
        const BattleReplay::FrameRun& run = replay.frameRuns[r];
        for (int64_t i = 0; i < run.count && !runner.isOver(); ++i, ++frame) {
            for (; next < replay.events.size() && replay.events[next].frame == frame; ++next) {
                Feed(input, replay.events[next]);
            }
            if (window) {
                window->Frame(run.lengthUs);
            } else {
                runner.Step(static_cast<double>(run.lengthUs) / 1e6);
            }
        }
    }
    result.outcome = runner.Outcome();
    result.outcome.frames = frame; // the window steps the engine past the runner's own count
    result.digest = runner.Digest();
    result.matched = result.digest == replay.digest;
    if (!result.matched) {
        GameLog::Print("Replay: the battle ended in another state than the one recorded");
    }
    return result;
}

int ReplayPlayer::PlayFile(const std::string& path, bool inWindow)
{
    BattleReplay replay;
    if (!BattleReplay::Load(path, replay)) {
        std::fprintf(stderr, "tankbattle: %s is not a replay (the log says why)\n", path.c_str());
        return 2;
    }
    const ReplayResult result = Play(replay, inWindow);
    if (!result.started) {
        std::fprintf(stderr, "tankbattle: the replay's battle on %s could not start\n",
                     replay.settings.mapName.c_str());
        return 2;
    }
    std::printf("replay %s: %s digest=%016llx recorded=%016llx %s\n", replay.settings.mapName.c_str(),
                result.outcome.ToString().c_str(), static_cast<unsigned long long>(result.digest),
                static_cast<unsigned long long>(replay.digest), result.matched ? "match" : "MISMATCH");
    return result.matched ? 0 : 1;
}

} // namespace game

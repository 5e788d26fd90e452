/*
 * Runs a recorded battle again and checks that it ends in the recorded state. The replay's `scene`
 * flag chooses between the plain battle runner and the battle scene. Both ways give PlayFrames one
 * function that tells whether the battle is decided and one that runs a frame, then take the
 * outcome and compare digests. PlayFile adds the loading, the printed line and the exit code for
 * the command line.
 */
#include "game/replay/ReplayPlayer.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/core/GameLog.h"
#include "game/replay/SceneBattle.h"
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

/// Every recorded frame with its input fed just before it; `step` runs one frame of a length, `decided`
/// tells whether the battle is decided.
template <class Decided, class Step>
int64_t PlayFrames(const BattleReplay& replay, Decided decided, Step step)
{
    // The input belongs to the current engine, so the battle has to be set up before this is
    // called, as both callers do.
    engine::InputFeed& input = engine::Engine::Current().input();
    size_t next = 0;
    int64_t frame = 0;
    // A recording ends in the frame its battle is decided: frames after that (a damaged or hostile file)
    // are not played, and the state is compared where the battle ended.
    for (size_t r = 0; r < replay.frameRuns.size() && !decided(); ++r) {
        const BattleReplay::FrameRun& run = replay.frameRuns[r];
        // Asked again before each frame, since a battle can end inside a run: if it is decided in
        // the tenth frame of a run of 600 that opens the replay, ten frames are played and 10 is
        // returned.
        for (int64_t i = 0; i < run.count && !decided(); ++i, ++frame) {
            // `next` only moves forward, so this relies on the events being in frame order; one
            // with an earlier frame than the current would hold back all those after it.
            for (; next < replay.events.size() && replay.events[next].frame == frame; ++next) {
                Feed(input, replay.events[next]);
            }
            step(run.lengthUs);
        }
    }
    return frame;
}

void Compare(ReplayResult& result, const BattleReplay& replay)
{
    // A difference is a result, not a failure to play: `started` stays true and PlayFile returns 1
    // instead of 2.
    result.matched = result.digest == replay.digest;
    if (!result.matched) {
        GameLog::Print("Replay: the battle ended in another state than the one recorded");
    }
}

} // namespace

ReplayResult ReplayPlayer::Play(const BattleReplay& replay, bool inWindow)
{
    return replay.scene ? PlayScene(replay, inWindow) : PlayRunner(replay, inWindow);
}

ReplayResult ReplayPlayer::PlayRunner(const BattleReplay& replay, bool inWindow)
{
    ReplayResult result;
    BattleRunner runner(replay.settings);
    result.started = runner.Start();
    if (!result.started) {
        return result;
    }
    // Opened only after Start, because the window uses the running engine and looks up the
    // battle's map for its camera.
    std::unique_ptr<ReplayWindow> window = inWindow ? std::make_unique<ReplayWindow>(runner) : nullptr;
    const int64_t frames = PlayFrames(replay, [&] { return runner.isOver(); }, [&](int64_t lengthUs) {
        if (window) {
            // The window's frame steps the engine itself, so the runner is not stepped as well.
            // Without a window the length is passed in seconds: 16667 microseconds become
            // 0.016667.
            window->Frame(lengthUs);
        } else {
            runner.Step(static_cast<double>(lengthUs) / 1e6);
        }
    });
    result.outcome = runner.Outcome();
    result.outcome.frames = frames; // the window steps the engine past the runner's own count
    result.digest = runner.Digest();
    Compare(result, replay);
    return result;
}

ReplayResult ReplayPlayer::PlayScene(const BattleReplay& replay, bool inWindow)
{
    ReplayResult result;
    SceneBattle battle(replay.settings, replay.screenWidth, replay.screenHeight, inWindow);
    if (!battle.ok()) {
        return result;
    }
    const int64_t frames =
        PlayFrames(replay, [&] { return battle.decided(); }, [&](int64_t lengthUs) { battle.Frame(lengthUs); });
    // Known only after frames have run, since SceneBattle::Frame notes the battle once the scene
    // has one.
    result.started = battle.started();
    result.outcome = battle.Outcome();
    result.outcome.frames = frames;
    result.digest = battle.Digest();
    Compare(result, replay);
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

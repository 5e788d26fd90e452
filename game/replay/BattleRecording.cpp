/*
 * Plays one battle in a window with a recorder attached, then turns it into a replay file, a
 * printed line and an exit code. The settings go into the replay first, the recorder adds to it
 * while the battle's loop runs, and the digest comes last, just before saving.
 */
#include "game/replay/BattleRecording.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "game/replay/BattleReplay.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/SceneBattle.h"

namespace game {

int BattleRecording::RecordFile(BattleRunSettings settings, const std::string& path)
{
    if (!BattleRunner::ParseMapName(settings.mapName)) {
        std::fprintf(stderr, "tankbattle: %s is not a stored map's name\n", settings.mapName.c_str());
        return 2;
    }
    settings.autoplay = false; // the person plays, on the battle scene's own pads and keys
    BattleReplay replay;
    // Copied after autoplay is cleared, so a playback sets up its battle with the same value.
    replay.settings = settings;
    replay.scene = true;
    SceneBattle battle(settings, 0, 0, true);
    if (!battle.ok()) {
        std::fprintf(stderr, "tankbattle: no window to play the recorded battle in\n");
        return 2;
    }
    // The screen the touches and clicks were made on; a replay lays the scene out on the same.
    replay.screenWidth = battle.width();
    replay.screenHeight = battle.height();
    // Comes after the battle is constructed, because that brings the engine this object is created
    // in. The object has to survive the loading of the game scene to see its frames.
    engine::SceneObject* recorder = engine::CreateObject("ReplayRecorder");
    engine::DontDestroyOnLoad(recorder);
    recorder->AddComponent<ReplayRecorder>()->replay = &replay;
    battle.PlayUntilOver();
    if (!battle.started()) {
        std::fprintf(stderr, "tankbattle: the battle on %s could not start\n", settings.mapName.c_str());
        return 2;
    }
    // Taken while `battle` is alive, since the digest is read from its running scene.
    replay.digest = battle.Digest();
    if (!replay.Save(path)) {
        return 1;
    }
    const BattleOutcome outcome = battle.Outcome();
    const char* result = !outcome.finished ? "window closed" : (outcome.victory ? "victory" : "defeat");
    std::printf("recorded %s: %s, %lld frames, %zu input events, to %s\n", settings.mapName.c_str(), result,
                static_cast<long long>(replay.frameCount()), replay.events.size(), path.c_str());
    return 0;
}

} // namespace game

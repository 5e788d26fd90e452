/*
 * Plays one battle live and saves it as a replay. The order matters: the battle starts, the
 * keyboard driver takes the main tank, the window opens, the recorder is attached, and only when
 * play is over is the digest taken and the file written.
 */
#include "game/replay/BattleRecording.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "game/replay/BattleReplay.h"
#include "game/replay/KeyboardInputControl.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayWindow.h"

namespace game {

int BattleRecording::RecordFile(BattleRunSettings settings, const std::string& path)
{
    settings.autoplay = false; // the person drives; the keyboard driver replaces the idle one
    settings.draw = false;     // the window draws
    BattleReplay replay;
    // Copied after the two switches above are set, so the replay stores the settings the battle
    // really ran with.
    replay.settings = settings;
    replay.keyboard = true;
    BattleRunner runner(settings);
    if (!runner.Start() || !KeyboardInputControl::DriveMainTank(runner)) {
        std::fprintf(stderr, "tankbattle: the battle on %s could not start\n", settings.mapName.c_str());
        return 2;
    }
    ReplayWindow window(runner);
    if (!window.ok()) {
        std::fprintf(stderr, "tankbattle: no window to play the recorded battle in\n");
        return 2;
    }
    // The recorder holds a plain pointer to the local replay, which is declared before the runner
    // and therefore destroyed after it.
    engine::CreateObject("ReplayRecorder")->AddComponent<ReplayRecorder>()->replay = &replay;
    window.PlayUntilOver();
    // Playback compares its own final digest with this one, so it must be taken after the last
    // frame and before saving.
    replay.digest = runner.Digest();
    if (!replay.Save(path)) {
        return 1;
    }
    const BattleOutcome outcome = runner.Outcome();
    const char* result = !outcome.finished ? "window closed" : (outcome.victory ? "victory" : "defeat");
    std::printf("recorded %s: %s, %lld frames, %zu input events, to %s\n", settings.mapName.c_str(), result,
                static_cast<long long>(replay.frameCount()), replay.events.size(), path.c_str());
    return 0;
}

} // namespace game

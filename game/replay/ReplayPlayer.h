#pragma once
// Plays a replay back, headless or in a window: the battle of its settings and seed, every frame of its recorded length
// with the recorded input fed to the engine just before it, up to the frame the battle is decided, and the
// battle's fingerprint there compared with the recorded one.
#include <cstdint>
#include <memory>
#include <string>

#include "game/battle/BattleRunner.h"
#include "game/replay/BattleReplay.h"

namespace game {

struct ReplayResult {
    bool started = false; ///< the replay's map could be built
    bool matched = false; ///< the end state's fingerprint is the recorded one
    uint64_t digest = 0;
    BattleOutcome outcome;
};

class ReplayPlayer {
public:
    /// Brings its own engine (through the battle runner): none may be running. `inWindow`: drawn in a
    /// window at the recorded pace.
    static ReplayResult Play(const BattleReplay& replay, bool inWindow = false);
    /// The command line's replay: loads the file, plays it and prints one line with the outcome and both
    /// fingerprints. 0 when they match, 1 when they differ, 2 when the file is not a replay.
    static int PlayFile(const std::string& path, bool inWindow = false);

private:
    /// A battle of the battle runner, autoplay or idle.
    static ReplayResult PlayRunner(const BattleReplay& replay, bool inWindow);
    /// A battle a person played in the battle scene: the scene again, on a screen of the recorded size.
    static ReplayResult PlayScene(const BattleReplay& replay, bool inWindow);
};

} // namespace game

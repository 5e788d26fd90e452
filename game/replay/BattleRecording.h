#pragma once
// A battle played by a person in the battle scene, in a window, recorded to a replay file.
#include <string>

#include "game/battle/BattleRunner.h"

namespace game {

class BattleRecording {
public:
    /// The command line's recording: plays the battle of `settings` until it is decided or the window is
    /// closed, then writes the replay to `path` and prints one line. 0 written, 1 not written, 2 the battle
    /// or the window could not start.
    static int RecordFile(BattleRunSettings settings, const std::string& path);
};

} // namespace game

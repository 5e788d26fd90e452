#pragma once
// The replay of one battle: its settings and seed, every frame's length in microseconds and the input
// that arrived before it (keys, mouse, touches), and the fingerprint of the battle at its end. Kept as a
// small text file a person can read; a file that is not a whole replay is refused with the reason.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "game/battle/BattleRunner.h"

namespace game {

struct BattleReplay {
    /// One input event, fed to the engine before its frame.
    struct Event {
        enum class Kind { Key, MouseMove, MouseButton, Touch };
        int64_t frame = 0; ///< 0 is the battle's first frame
        Kind kind = Kind::Key;
        int code = 0; ///< key code, mouse button or finger
        bool down = false;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        engine::Vector2 position;
        bool operator==(const Event&) const = default;
    };
    /// `count` frames in a row of `lengthUs` each: a steady frame rate costs one line.
    struct FrameRun {
        int64_t lengthUs = 0;
        int64_t count = 0;
        bool operator==(const FrameRun&) const = default;
    };

    /// Far past any battle (an hour at 60 frames a second is 216 000 frames); a bigger file is refused.
    static constexpr int64_t kMaxFrames = 10'000'000;
    static constexpr size_t kMaxEvents = 2'000'000;
    static constexpr std::string_view kHeader = "tankbattle-replay 1";

    BattleRunSettings settings;
    /// Played by a person in the battle scene itself (its game pads, keys, heads-up display and pause
    /// menus, SceneBattle), on a screen of this size (0: the design size); otherwise by the battle runner.
    bool scene = false;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<FrameRun> frameRuns;
    std::vector<Event> events; ///< in frame order
    uint64_t digest = 0;       ///< the battle's fingerprint (BattleRunner::DigestOf) after the last frame

    // Recording
    void AddFrame(int64_t lengthUs);
    int64_t frameCount() const;

    // Files
    std::string ToText() const;
    /// False, with "line N: reason" in `error`, when `text` is not a whole replay.
    static bool FromText(std::string_view text, BattleReplay& replay, std::string& error);
    /// Writes the file (replacing it); false with a log line when it cannot.
    bool Save(const std::string& path) const;
    /// False with a log line naming the file and the reason.
    static bool Load(const std::string& path, BattleReplay& replay);
};

} // namespace game

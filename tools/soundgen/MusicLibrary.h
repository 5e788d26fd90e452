#pragma once
// The game's music and its short interface cues: themes and battle loops that repeat without a seam,
// jingles for the end of a battle, and the quiet sounds of the interface and the player's engine.
#include "Signal.h"

namespace soundgen {

class MusicLibrary {
public:
    /// Peak of every music loop: well under the effects (-1 dB), so shots and blasts stay on top.
    static constexpr float kLoopPeak = 0.5f;

    // Loops
    static Signal TitleTheme();
    static Signal LandMapTheme();
    static Signal BattleCalm();
    static Signal BattleTense();
    /// The player's engine, `gear` 0 idling, 1 rolling, 2 at full speed: the same rumble, pitched up.
    static Signal EngineHum(int gear);

    // Jingles and cues
    static Signal VictoryJingle();
    static Signal DefeatJingle();
    static Signal MenuClick();
    static Signal BaseAlarm();
};

} // namespace soundgen

#pragma once
// Frame time of the running engine. Clocks are integer microseconds so that timelines do not drift.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Game seconds of this frame (scaled, capped at maximumDeltaTime). 0 while the time scale is 0.
    static float deltaTime();
    /// Real seconds of this frame, not scaled (capped too).
    static float unscaledDeltaTime();
    static float timeScale();
    /// 0 freezes game time: game-time waits, Invoke and the physics step. Input is still polled, Update
    /// still runs, and the real-time waits (WaitForSecondsRealtime, InvokeRealtime) still end.
    static void SetTimeScale(float scale);
    /// Game time since the engine started.
    static int64_t timeUs();
    static double time() { return static_cast<double>(timeUs()) / 1e6; }
    static int64_t unscaledTimeUs();
    static double unscaledTime() { return static_cast<double>(unscaledTimeUs()) / 1e6; }
    /// Frames begun since the engine started; the first frame is 1.
    static int64_t frameCount();
    /// A longer real frame (a stall, a debugger) counts as this long, so nothing jumps across the board.
    static constexpr int64_t maximumDeltaUs = 333'333;
};

} // namespace engine

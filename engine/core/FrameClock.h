#pragma once
// The clocks of the running engine and the step of the frame it is in.
#include <cstdint>

namespace engine {

/// The steps of one frame, in their order; Idle is between frames.
enum class FramePhase {
    Idle,
    SceneStart, ///< a scene load asked for between frames
    Input,
    Physics,
    Start,
    Update,
    Sequences,
    LateUpdate,
    Draw,
    EndOfFrame,
    Destroy,
    SceneLoad,
};

/// Integer microseconds throughout, so that summed frame times never drift.
struct FrameClock {
    int64_t timeUs = 0;
    int64_t unscaledTimeUs = 0;
    int64_t deltaUs = 0;
    int64_t unscaledDeltaUs = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
    FramePhase phase = FramePhase::Idle;

    /// Frame ends and wait lengths are each rounded to whole microseconds, so a wait of a whole number of
    /// frames may fall 1 µs after the frame that ends it: timed waits allow that much slack.
    static constexpr int64_t kWaitSlackUs = 1;
    bool HasReached(int64_t dueUs) const { return timeUs + kWaitSlackUs >= dueUs; }
    /// The same on the unscaled clock, which runs on while the time scale is 0.
    bool HasReachedUnscaled(int64_t dueUs) const { return unscaledTimeUs + kWaitSlackUs >= dueUs; }
    bool HasReached(int64_t dueUs, bool unscaled) const
    {
        return unscaled ? HasReachedUnscaled(dueUs) : HasReached(dueUs);
    }

    /// The first frame whose `step` a wait begun now may resume in: this frame's when that step is still
    /// ahead, else the next frame's. So a wait never resumes in the same pass of the step that began it.
    int64_t FirstFrameFor(FramePhase step) const
    {
        const bool stepAhead = phase != FramePhase::Idle && phase < step;
        return stepAhead ? frameCount : frameCount + 1;
    }
};

} // namespace engine

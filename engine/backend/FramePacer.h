#pragma once
// Keeps the window's loop to a frame interval when presenting does not wait for the display: with vsync
// off (the target frame rate), and with vsync on a renderer that claims it but returns at once (SDL's
// software renderer, a hidden window). Whether presenting waits is measured, not believed: frames that
// end, present included, in under half the display's interval mean nothing waited. Pure arithmetic on
// the times it is given, so the loop owns the clock and the sleeping.
#include <cstdint>

namespace engine {

class FramePacer {
public:
    // Setup
    /// `periodUs`: the interval to keep (0: none, run as fast as the frames go); `vSync`: the renderer is
    /// meant to wait for the display, whose refresh `periodUs` then is.
    void Configure(int64_t periodUs, bool vSync);

    // Each frame
    /// The frame that began at `startUs` was presented at `nowUs` (any steady clock, microseconds).
    /// Returns the time to wait for before the next frame begins; `nowUs` or earlier means at once.
    int64_t FramePresented(int64_t startUs, int64_t nowUs);

    /// Whether the loop is being paced (always with vsync off and a period; with vsync, once measured).
    bool pacing() const { return pacing_; }

    /// Frames looked at to decide whether presenting waits, and how many of them must be short to say no.
    static constexpr int kProbeFrames = 8;
    static constexpr int kShortToPace = 6;
    /// Paced frames (about ten seconds) between two looks at whether presenting has started waiting (a
    /// window shown again).
    static constexpr int kPacedBetweenProbes = 600;

private:
    /// One more frame looked at unpaced; decides when the look is complete.
    void Probe(int64_t busyUs);

    int64_t periodUs_ = 0;
    bool vSync_ = false;
    bool pacing_ = false;
    int64_t deadlineUs_ = 0;
    bool haveDeadline_ = false;
    int probed_ = 0;
    int shortFrames_ = 0;
    int pacedFrames_ = 0;
};

} // namespace engine

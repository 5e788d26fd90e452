#include "engine/backend/FramePacer.h"

namespace engine {

void FramePacer::Configure(int64_t periodUs, bool vSync)
{
    periodUs_ = periodUs > 0 ? periodUs : 0;
    vSync_ = vSync;
    // Without vsync nothing else keeps the pace; with it, presenting is trusted until measured.
    pacing_ = !vSync_ && periodUs_ > 0;
    haveDeadline_ = false;
    probed_ = 0;
    shortFrames_ = 0;
    pacedFrames_ = 0;
}

int64_t FramePacer::FramePresented(int64_t startUs, int64_t nowUs)
{
    if (periodUs_ == 0) {
        return nowUs;
    }
    if (vSync_ && (!pacing_ || pacedFrames_ >= kPacedBetweenProbes)) {
        // Looking: this frame runs unpaced, so its length says whether presenting waited.
        Probe(nowUs - startUs);
        haveDeadline_ = false;
        return nowUs;
    }
    ++pacedFrames_;
    // Deadlines a period apart, not sleeps a period long: a wake-up late by some microseconds is made up
    // by the next frame instead of slowing every frame. A frame later than a whole period starts a new
    // count rather than rushing the following ones to catch up.
    deadlineUs_ = haveDeadline_ ? deadlineUs_ + periodUs_ : startUs + periodUs_;
    if (deadlineUs_ < nowUs - periodUs_) {
        deadlineUs_ = nowUs;
    }
    haveDeadline_ = true;
    return deadlineUs_;
}

void FramePacer::Probe(int64_t busyUs)
{
    ++probed_;
    if (busyUs < periodUs_ / 2) {
        ++shortFrames_;
    }
    if (probed_ < kProbeFrames) {
        return;
    }
    pacing_ = shortFrames_ >= kShortToPace;
    probed_ = 0;
    shortFrames_ = 0;
    pacedFrames_ = 0;
}

} // namespace engine

// The loop's pacing, fed with made-up frame times: it waits only where presenting did not.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/backend/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr int64_t kPeriod = 16'667;

/// Runs `frames` frames that each take `busyUs` up to the end of presenting, waiting as told; returns
/// how long each frame waited.
std::vector<int64_t> Frames(FramePacer& pacer, int frames, int64_t busyUs, int64_t& clockUs)
{
    std::vector<int64_t> waits;
    for (int i = 0; i < frames; ++i) {
        const int64_t start = clockUs;
        clockUs += busyUs;
        const int64_t until = pacer.FramePresented(start, clockUs);
        waits.push_back(until > clockUs ? until - clockUs : 0);
        clockUs = until > clockUs ? until : clockUs;
    }
    return waits;
}

int64_t Total(const std::vector<int64_t>& waits, size_t from = 0)
{
    int64_t total = 0;
    for (size_t i = from; i < waits.size(); ++i) {
        total += waits[i];
    }
    return total;
}

} // namespace

TEST(FramePacerTest, WaitsOnlyWherePresentingDidNot)
{
    struct Case {
        const char* what;
        int64_t period;
        bool vSync;
        int64_t busyUs;
        bool paced; ///< after the first look
    };
    const Case cases[] = {
        {"vsync off, fast frames: kept to the target rate", kPeriod, false, 1'500, true},
        {"vsync claimed, presenting returns at once (software renderer)", kPeriod, true, 1'500, true},
        {"vsync claimed and presenting waits for the display", kPeriod, true, 16'500, false},
        {"frames slower than the display: nothing to wait for", kPeriod, true, 30'000, false},
        {"no target rate: as fast as it goes", 0, false, 1'500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer;
        pacer.Configure(c.period, c.vSync);
        int64_t clock = 1'000'000;
        Frames(pacer, FramePacer::kProbeFrames, c.busyUs, clock);
        EXPECT_EQ(pacer.pacing(), c.paced);
        const int64_t begin = clock;
        const std::vector<int64_t> waits = Frames(pacer, 120, c.busyUs, clock);
        if (c.paced) {
            // 120 frames take 120 periods, to the microsecond: deadlines, not sleeps.
            EXPECT_EQ(clock - begin, 120 * c.period);
        } else {
            EXPECT_EQ(Total(waits), 0);
        }
    }
}

TEST(FramePacerTest, LooksAgainAndStopsPacingOncePresentingWaits)
{
    FramePacer pacer;
    pacer.Configure(kPeriod, true);
    int64_t clock = 0;
    Frames(pacer, FramePacer::kProbeFrames, 1'000, clock);
    ASSERT_TRUE(pacer.pacing());
    // The window is shown again and presenting now waits: the next look finds out and the pacer stops.
    Frames(pacer, FramePacer::kPacedBetweenProbes, 16'600, clock);
    const std::vector<int64_t> waits = Frames(pacer, FramePacer::kProbeFrames + 30, 16'600, clock);
    EXPECT_FALSE(pacer.pacing());
    EXPECT_EQ(Total(waits), 0);

    // A vsync change starts over: without vsync the target rate holds from the first frame.
    pacer.Configure(kPeriod / 2, false);
    const int64_t begin = clock;
    Frames(pacer, 10, 1'000, clock);
    EXPECT_EQ(clock - begin, 10 * (kPeriod / 2));
}

TEST(FramePacerTest, ALongFrameDoesNotMakeTheNextOnesRush)
{
    FramePacer pacer;
    pacer.Configure(kPeriod, false);
    int64_t clock = 0;
    Frames(pacer, 5, 1'000, clock);
    Frames(pacer, 1, 100'000, clock); // a hitch of six frames
    const std::vector<int64_t> after = Frames(pacer, 5, 1'000, clock);
    // Each following frame still gets its own period instead of running back to back to catch up.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], kPeriod - 1'000) << i;
    }
}

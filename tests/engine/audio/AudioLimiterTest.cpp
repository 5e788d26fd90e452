// The curve the mix leaves the mixer through: quiet passages untouched, loud sums bent under full scale
// instead of cut flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioLimiter.h"

namespace {

using engine::AudioLimiter;

TEST(AudioLimiter, QuietSoundsKeepTheirLevelAndLoudOnesBendUnderFullScale)
{
    // The mixer's samples are at half level: below the knee the output is exactly twice the input.
    const struct {
        int16_t mixed;
        int16_t out;
    } exact[] = {{0, 0}, {1, 2}, {1000, 2000}, {-1000, -2000}, {11000, 22000}, {-11000, -22000}};
    for (const auto& c : exact) {
        EXPECT_EQ(AudioLimiter::Sample(c.mixed), c.out) << c.mixed;
    }
    // The loudest the mixer can give comes out loud, but short of full scale.
    EXPECT_GT(AudioLimiter::Sample(32767), 32000);
    EXPECT_LT(AudioLimiter::Sample(32767), 32767);
    EXPECT_LT(AudioLimiter::Sample(-32768), -32000);
    EXPECT_GT(AudioLimiter::Sample(-32768), -32767);
    // Louder in is never quieter out, and both halves of a wave bend alike.
    for (int in = -32767; in < 32767; ++in) {
        const auto here = static_cast<int16_t>(in);
        const auto next = static_cast<int16_t>(in + 1);
        ASSERT_LE(AudioLimiter::Sample(here), AudioLimiter::Sample(next)) << in;
        ASSERT_EQ(AudioLimiter::Sample(here), -AudioLimiter::Sample(static_cast<int16_t>(-in))) << in;
    }
}

TEST(AudioLimiter, AShotAndABlastOverTheMusicComeOutWithoutClipping)
{
    // Two effects peaking at -1 dB and the music at a quarter, as a battle plays them, 0.1 s at 44.1 kHz.
    constexpr int kFrames = 4410;
    std::vector<double> sum(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const double t = i / 44100.0;
        sum[static_cast<size_t>(i)] = 0.89 * std::sin(2 * M_PI * 440 * t) + 0.89 * std::sin(2 * M_PI * 587 * t) +
                                       0.275 * std::sin(2 * M_PI * 110 * t);
    }
    const auto clamp = [](double value) { return static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L)); };
    int cutAtFullVolume = 0;
    std::vector<int16_t> mixed(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        cutAtFullVolume += std::abs(clamp(sum[static_cast<size_t>(i)] * 32768)) >= 32767;
        mixed[static_cast<size_t>(i)] = clamp(sum[static_cast<size_t>(i)] * 32768 * AudioLimiter::kHeadroom);
    }
    ASSERT_GT(cutAtFullVolume, kFrames / 10) << "the mixer alone would cut these peaks flat";

    AudioLimiter::Process(mixed.data(), mixed.size());
    int cut = 0;
    int16_t loudest = 0;
    for (int16_t sample : mixed) {
        cut += std::abs(sample) >= 32767;
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
    }
    EXPECT_EQ(cut, 0);
    EXPECT_GT(loudest, 31000) << "the peaks still sound loud";
}

} // namespace

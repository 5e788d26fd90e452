#include "engine/audio/AudioLimiter.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

/// Every possible sample's output, worked out once: the mixer's thread only looks values up.
const std::array<int16_t, 65536>& Table()
{
    static const std::array<int16_t, 65536> table = [] {
        std::array<int16_t, 65536> out{};
        for (int32_t in = -32768; in <= 32767; ++in) {
            const double x = in / 32768.0 / AudioLimiter::kHeadroom;
            const double size = std::fabs(x);
            double y = size;
            if (size > AudioLimiter::kKnee) {
                // tanh leaves the knee at the slope of the straight part, so the bend has no corner.
                const double room = 1.0 - AudioLimiter::kKnee;
                y = AudioLimiter::kKnee + room * std::tanh((size - AudioLimiter::kKnee) / room);
            }
            const double sample = std::round(std::copysign(y, x) * 32768.0);
            out[static_cast<std::size_t>(in + 32768)] = static_cast<int16_t>(sample);
        }
        return out;
    }();
    return table;
}

} // namespace

int16_t AudioLimiter::Sample(int16_t mixed) { return Table()[static_cast<std::size_t>(mixed + 32768)]; }

void AudioLimiter::Process(int16_t* samples, std::size_t count)
{
    const std::array<int16_t, 65536>& table = Table();
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = table[static_cast<std::size_t>(samples[i] + 32768)];
    }
}

} // namespace engine

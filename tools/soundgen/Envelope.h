#pragma once
// The loudness of one layer over its life: a soft attack, an optional hold, then an exponential decay.
#include <cmath>
#include <numbers>

namespace soundgen {

struct Envelope {
    double attack = 0.003; ///< seconds to full loudness
    double hold = 0;       ///< seconds at full loudness
    double decay = 0.1;    ///< time constant of the fall, seconds

    double Value(double t) const
    {
        if (t < 0) {
            return 0;
        }
        if (t < attack) {
            // Raised cosine: no corner at the start, so no click.
            return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        }
        t -= attack;
        if (t < hold) {
            return 1;
        }
        return std::exp(-(t - hold) / decay);
    }
};

} // namespace soundgen

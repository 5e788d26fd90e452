#pragma once
// A resonant filter whose cutoff may change every sample (sweeps) without blowing up.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

enum class FilterMode { LowPass, BandPass, HighPass };

class StateVariableFilter {
public:
    StateVariableFilter(FilterMode mode, double q) : mode_(mode), k_(1.0 / std::max(q, 0.1)) {}

    /// One sample through the filter at `cutoffHz`. The trapezoidal form stays stable at any cutoff,
    /// which a sweeping explosion needs.
    float Process(float input, double cutoffHz, double sampleRate)
    {
        double g = std::tan(std::numbers::pi * std::clamp(cutoffHz, 10.0, sampleRate * 0.45) / sampleRate);
        double a1 = 1.0 / (1.0 + g * (g + k_));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = input - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (mode_) {
        case FilterMode::LowPass:
            return static_cast<float>(v2);
        case FilterMode::BandPass:
            return static_cast<float>(v1);
        case FilterMode::HighPass:
            break;
        }
        return static_cast<float>(input - k_ * v1 - v2);
    }

private:
    FilterMode mode_;
    double k_;
    double ic1_ = 0;
    double ic2_ = 0;
};

} // namespace soundgen

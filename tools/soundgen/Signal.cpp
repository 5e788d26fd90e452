/*
 * Synthesises sound into a mono float buffer whose length is fixed at construction. Each Add call
 * renders one swept tone or filtered noise burst and sums it into samples_, where the total may go
 * beyond 1 until Normalize scales it. One-shot sounds are closed by Finish. Loops need spare
 * samples after the loop point: FoldTail or CrossfadeLoop uses them up and trims the buffer, and
 * FinishLoop then treats what is left as exactly one cycle.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "NoiseSource.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double Oscillator(Wave wave, double phase)
{
    switch (wave) {
    case Wave::Sine:
        break;
    case Wave::Triangle:
        // asin(sin(phase)) folds the phase into a straight-sided wave between -pi/2 and pi/2; the
        // factor 2/pi brings it to -1..1.
        return 2.0 / std::numbers::pi * std::asin(std::sin(phase));
    case Wave::Square:
        // A rounded square: hollow like a square, without the aliasing whine of a hard edge.
        return std::tanh(4.0 * std::sin(phase)) / std::tanh(4.0);
    }
    return std::sin(phase);
}

/// Exponential glide: equal musical steps per second, as a falling shell sounds.
double Glide(double from, double to, double progress)
{
    // Both frequencies must be above zero, since their ratio is raised to a power. Halfway from
    // 120 to 42 Hz this gives about 71 Hz, the geometric mean, not 81.
    return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

} // namespace

Signal::Signal(double seconds) : samples_(static_cast<size_t>(std::max(seconds, 0.0) * sampleRate), 0.0f) {}

// Layers ------------------------------------------------------------------------------------------------

void Signal::Add(const Tone& tone)
{
    int first = FirstSample(tone.start);
    // A layer that runs past the buffer is cut there, yet its pitch glide and closing fade still
    // follow the full length.
    int count = SampleCount(tone.start, tone.length);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double hz = Glide(tone.fromHz, tone.toHz, t / tone.length);
        double level = tone.amplitude * tone.envelope.Value(t) * LayerTail(t, tone.length);
        samples_[static_cast<size_t>(first + i)] += static_cast<float>(level * Oscillator(tone.wave, phase));
        // The phase is accumulated step by step because the pitch changes: computing it from t and
        // the current hz would make it jump. fmod keeps it small, so precision holds over long
        // tones.
        phase = std::fmod(phase + kTwoPi * hz / sampleRate, kTwoPi);
    }
}

void Signal::Add(const NoiseBurst& burst)
{
    int first = FirstSample(burst.start);
    int count = SampleCount(burst.start, burst.length);
    // The generator restarts from the seed on every call, so two bursts with the same seed carry
    // identical noise.
    NoiseSource noise(burst.seed);
    StateVariableFilter filter(burst.mode, burst.q);
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        float raw = noise.Next();
        if (burst.density < 1) {
            // Sparse noise takes two draws per sample, one for the value and one for the chance. A
            // density of 0.02 leaves about 441 impulses a second, raised fourfold.
            raw = noise.NextUnit() < burst.density ? raw * 4.0f : 0.0f;
        }
        double cutoff = Glide(burst.fromCutoffHz, burst.toCutoffHz, t / burst.length);
        float filtered = filter.Process(raw, cutoff, sampleRate);
        double level = burst.amplitude * burst.envelope.Value(t) * LayerTail(t, burst.length);
        samples_[static_cast<size_t>(first + i)] += static_cast<float>(level * filtered);
    }
}

// Finishing ---------------------------------------------------------------------------------------------

void Signal::Saturate(float drive)
{
    for (float& s : samples_) {
        // Dividing by the drive keeps quiet samples almost unchanged and bounds loud ones by
        // 1/drive: with drive 2, a sample of 1.0 becomes about 0.48. The drive must not be zero.
        s = std::tanh(drive * s) / drive;
    }
}

void Signal::RemoveDc()
{
    // One-pole high-pass at about 20 Hz.
    const float r = 1.0f - static_cast<float>(kTwoPi * 20.0 / sampleRate);
    float lastIn = 0;
    float lastOut = 0;
    for (float& s : samples_) {
        float out = s - lastIn + r * lastOut;
        lastIn = s;
        lastOut = out;
        s = out;
    }
}

void Signal::Normalize(float peak)
{
    float loudest = 0;
    for (float s : samples_) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence and an empty buffer stay as they are; the gain below would divide by zero.
    if (loudest <= 0) {
        return;
    }
    float gain = peak / loudest;
    for (float& s : samples_) {
        s *= gain;
    }
}

void Signal::FadeEdges(double inSeconds, double outSeconds)
{
    int n = static_cast<int>(samples_.size());
    // Each fade is limited to the buffer separately, so in a very short sound the two overlap and
    // multiply.
    int in = std::min(n, static_cast<int>(inSeconds * sampleRate));
    int out = std::min(n, static_cast<int>(outSeconds * sampleRate));
    for (int i = 0; i < in; ++i) {
        samples_[static_cast<size_t>(i)] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    }
    for (int i = 0; i < out; ++i) {
        // i counts from the last sample, which ends at exactly 0.
        samples_[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    }
}

void Signal::Finish()
{
    // Removing DC moves the peak, so it comes before Normalize; the fades only lower samples and
    // can safely follow.
    RemoveDc();
    Normalize(0.89f);
    FadeEdges(0.003, 0.025);
}

// Loops -------------------------------------------------------------------------------------------------

void Signal::FoldTail(double loopSeconds)
{
    const size_t loop = std::min(samples_.size(), static_cast<size_t>(loopSeconds * sampleRate));
    if (loop == 0) {
        return;
    }
    for (size_t i = loop; i < samples_.size(); ++i) {
        // The modulo lets a tail longer than the loop wrap several times: with a loop of 4
        // samples, sample 9 lands on (9 - 4) % 4 = 1.
        samples_[(i - loop) % loop] += samples_[i];
    }
    samples_.resize(loop);
}

void Signal::CrossfadeLoop(double loopSeconds, double fadeSeconds)
{
    const size_t loop = std::min(samples_.size(), static_cast<size_t>(loopSeconds * sampleRate));
    // The fade can only use samples beyond the loop point. A buffer no longer than the loop gives
    // a fade of 0 and is left unblended.
    const size_t fade = std::min({loop, samples_.size() - loop, static_cast<size_t>(fadeSeconds * sampleRate)});
    for (size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        samples_[i] = static_cast<float>(w * samples_[i] + (1 - w) * samples_[loop + i]);
    }
    samples_.resize(loop);
}

void Signal::FinishLoop(float peak)
{
    // The high-pass runs round the loop once to settle, so its start-up does not dent the first beat.
    const float r = 1.0f - static_cast<float>(kTwoPi * 20.0 / sampleRate);
    // In a loop the sample before the first is the last one, so the filter starts from there.
    float lastIn = samples_.empty() ? 0.0f : samples_.back();
    float lastOut = 0;
    for (float s : samples_) {
        lastOut = s - lastIn + r * lastOut;
        lastIn = s;
    }
    for (float& s : samples_) {
        float out = s - lastIn + r * lastOut;
        lastIn = s;
        lastOut = out;
        s = out;
    }
    Normalize(peak);
}

// Helpers -----------------------------------------------------------------------------------------------

int Signal::FirstSample(double start) const
{
    return std::clamp(static_cast<int>(start * sampleRate), 0, static_cast<int>(samples_.size()));
}

int Signal::SampleCount(double start, double length) const
{
    int first = FirstSample(start);
    int wanted = static_cast<int>(length * sampleRate);
    // FirstSample never exceeds the buffer size, so the upper bound is never negative, as clamp
    // requires. A start past the end yields a count of 0.
    return std::clamp(wanted, 0, static_cast<int>(samples_.size()) - first);
}

double Signal::LayerTail(double t, double length)
{
    constexpr double kTail = 0.008;
    // The fade is linear over the last 8 ms: with 2 ms left the level is 0.25.
    double left = length - t;
    return left >= kTail ? 1.0 : std::max(left, 0.0) / kTail;
}

} // namespace soundgen

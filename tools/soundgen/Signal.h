#pragma once
// One sound being synthesised: layers of swept tones and filtered noise mixed into a buffer, then
// finished (DC removed, peak set below full scale, edges faded).
#include <cstdint>
#include <vector>

#include "Envelope.h"
#include "StateVariableFilter.h"

namespace soundgen {

enum class Wave { Sine, Triangle, Square };

/// A tone whose pitch glides exponentially from `fromHz` to `toHz` over its length.
struct Tone {
    double start = 0;
    double length = 0.2;
    double fromHz = 440;
    double toHz = 440;
    Wave wave = Wave::Sine;
    float amplitude = 0.5f;
    Envelope envelope;
};

/// Noise through a filter whose cutoff glides from `fromCutoffHz` to `toCutoffHz`. A density below 1
/// turns the hiss into sparse crackles (the chance of an impulse per sample).
struct NoiseBurst {
    double start = 0;
    double length = 0.3;
    float amplitude = 0.5f;
    Envelope envelope;
    FilterMode mode = FilterMode::LowPass;
    double fromCutoffHz = 2000;
    double toCutoffHz = 500;
    double q = 0.707;
    double density = 1;
    uint32_t seed = 1;
};

class Signal {
public:
    static constexpr int sampleRate = 22050;

    explicit Signal(double seconds);

    // Layers
    void Add(const Tone& tone);
    void Add(const NoiseBurst& burst);

    // Finishing
    /// Soft clipping that thickens booms; applied before the peak is set.
    void Saturate(float drive);
    /// Removes DC and the lowest rumble nobody hears, which would otherwise eat headroom.
    void RemoveDc();
    /// Scales so the loudest sample is `peak` of full scale.
    void Normalize(float peak);
    /// Raised-cosine fades so neither end clicks.
    void FadeEdges(double inSeconds, double outSeconds);
    /// The usual finish: DC removed, peak at -1 dB, 3 ms fade in, 25 ms fade out.
    void Finish();

    // Loops
    /// Makes the first `loopSeconds` a seamless loop: whatever rings on past that point is laid over the
    /// beginning, as it would sound when the loop comes round, and the rest is cut.
    void FoldTail(double loopSeconds);
    /// Makes the first `loopSeconds` a seamless loop of a steady sound: its beginning is crossfaded with
    /// what followed the loop's end, so the last sample leads straight into the first.
    void CrossfadeLoop(double loopSeconds, double fadeSeconds);
    /// The finish of a loop: DC removed as if the loop had been playing for a while, the peak set, no fades.
    void FinishLoop(float peak);

    const std::vector<float>& samples() const { return samples_; }

private:
    int FirstSample(double start) const;
    int SampleCount(double start, double length) const;
    /// A short fade at the end of a layer, so a layer cut before it decays does not click mid-sound.
    static double LayerTail(double t, double length);

    std::vector<float> samples_;
};

} // namespace soundgen

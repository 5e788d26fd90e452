#pragma once
// A short piece of music written on a beat grid: notes of a few voices and a small drum kit, rendered into
// a Signal as a seamless loop or as a jingle that ends.
#include <vector>

#include "Signal.h"

namespace soundgen {

/// How one instrument sounds: its wave, level and envelope, and an optional second partial an octave up.
struct Voice {
    Wave wave = Wave::Triangle;
    float amplitude = 0.3f;
    Envelope envelope{0.005, 0.0, 0.25};
    float octaveLevel = 0;   ///< of the amplitude, for a brighter lead
    double detuneCents = 0;  ///< a second copy this far up, for a fuller pad
    bool held = true;        ///< sounds for the written length; false: plucked, it dies away at once
};

/// One note: when (in beats), how long (beats) and which (MIDI number, 60 = middle C).
struct Note {
    double beat;
    double beats;
    int pitch;
};

class Song {
public:
    /// A piece `beats` long at `bpm` beats a minute.
    Song(double bpm, double beats);

    double seconds() const { return SecondsOf(beats_); }
    double SecondsOf(double beats) const { return beats * 60.0 / bpm_; }
    static double Hz(int pitch);

    // Writing
    void Play(const Voice& voice, const std::vector<Note>& notes, int transpose = 0);
    /// The same notes every `everyBeats` over the whole piece.
    void Repeat(const Voice& voice, const std::vector<Note>& notes, double everyBeats, int transpose = 0);
    void Kick(double beat, float amplitude = 0.55f);
    void Snare(double beat, float amplitude = 0.3f);
    void Hat(double beat, float amplitude = 0.1f);

    // Rendering
    /// The piece as a loop: notes ringing past its end sound over its beginning.
    Signal Loop(float peak) const;
    /// The piece as a jingle that rings out for `tailSeconds`, faded at both ends.
    Signal Jingle(double tailSeconds) const;

private:
    void Render(Signal& signal) const;

    struct Placed {
        Voice voice;
        Note note;
    };
    struct Drum {
        int kind; ///< 0 kick, 1 snare, 2 hat
        double beat;
        float amplitude;
    };
    double bpm_;
    double beats_;
    std::vector<Placed> notes_;
    std::vector<Drum> drums_;
};

} // namespace soundgen

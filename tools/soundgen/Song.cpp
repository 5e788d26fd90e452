/*
 * Collects notes and drum hits on a beat grid and turns them into audio only when Loop or Jingle
 * is called. Play and Repeat store each note with its own copy of the voice, and the drum calls
 * store a kind, beat and level. Render then converts beats to seconds and adds tones and noise
 * bursts to a Signal. Loop folds what rings past the end back over the beginning, while Jingle
 * leaves it as a fading tail. Rendering does not change the song, so it can be repeated.
 */
#include "Song.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

/// Seconds a note may ring past its written length (a plucked or struck note dies away after release).
constexpr double kRelease = 0.35;
/// The longest anything rings past the end of the piece: drums and notes are all shorter.
constexpr double kTailRoom = 2.0;

} // namespace

Song::Song(double bpm, double beats) : bpm_(bpm), beats_(beats) {}

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz and 60 about 261.6 Hz.
double Song::Hz(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

// Writing -----------------------------------------------------------------------------------------------

void Song::Play(const Voice& voice, const std::vector<Note>& notes, int transpose)
{
    // Notes are taken by value, so transposing leaves the caller's list untouched.
    for (Note note : notes) {
        note.pitch += transpose;
        notes_.push_back({voice, note});
    }
}

void Song::Repeat(const Voice& voice, const std::vector<Note>& notes, double everyBeats, int transpose)
{
    // The small margin stops rounding from starting one more copy at the very end: 16 beats with a
    // step of 4 start at 0, 4, 8 and 12. The step must be positive or the loop would not end.
    // Notes of the last copy are not trimmed to the piece.
    for (double start = 0; start < beats_ - 1e-9; start += everyBeats) {
        for (Note note : notes) {
            note.beat += start;
            note.pitch += transpose;
            notes_.push_back({voice, note});
        }
    }
}

void Song::Kick(double beat, float amplitude) { drums_.push_back({0, beat, amplitude}); }
void Song::Snare(double beat, float amplitude) { drums_.push_back({1, beat, amplitude}); }
void Song::Hat(double beat, float amplitude) { drums_.push_back({2, beat, amplitude}); }

// Rendering ---------------------------------------------------------------------------------------------

void Song::Render(Signal& signal) const
{
    for (const Placed& placed : notes_) {
        const Voice& v = placed.voice;
        Tone tone;
        tone.start = SecondsOf(placed.note.beat);
        // Held for its written length, then a short release, so repeated notes stay apart.
        Envelope envelope = v.envelope;
        // At 120 bpm a one-beat note lasts 0.5 s, so an attack of 0.005 leaves a hold of 0.475 s.
        // Very short notes stop at a hold of 0.
        envelope.hold = v.held ? std::max(0.0, SecondsOf(placed.note.beats) - envelope.attack - 0.02) : 0.0;
        // A decay of 0.05 adds 0.15 s of ringing; a decay of 0.25 would add 0.75 and is capped at
        // 0.35.
        tone.length = SecondsOf(placed.note.beats) + std::min(kRelease, 3 * v.envelope.decay);
        tone.fromHz = tone.toHz = Hz(placed.note.pitch);
        tone.wave = v.wave;
        tone.amplitude = v.amplitude;
        tone.envelope = envelope;
        signal.Add(tone);
        if (v.octaveLevel > 0) {
            Tone octave = tone;
            octave.fromHz = octave.toHz = tone.fromHz * 2;
            octave.wave = Wave::Sine;
            octave.amplitude = v.amplitude * v.octaveLevel;
            signal.Add(octave);
        }
        if (v.detuneCents != 0) {
            Tone wide = tone;
            // 1200 cents make an octave, so 7 cents turn 440 Hz into about 441.8 Hz. The copy has
            // the full amplitude of the note and beats slowly against it.
            wide.fromHz = wide.toHz = tone.fromHz * std::pow(2.0, v.detuneCents / 1200.0);
            signal.Add(wide);
        }
    }
    // Snares and hats each take the next seed in the order they were written, so hits differ from
    // one another but every render is the same. Kicks use none.
    uint32_t seed = 700;
    for (const Drum& drum : drums_) {
        const double at = SecondsOf(drum.beat);
        if (drum.kind == 0) {
            Tone kick;
            kick.start = at;
            kick.length = 0.25;
            kick.fromHz = 120;
            kick.toHz = 42;
            kick.amplitude = drum.amplitude;
            kick.envelope = {0.002, 0.01, 0.07};
            signal.Add(kick);
            continue;
        }
        NoiseBurst hit;
        hit.start = at;
        hit.seed = ++seed;
        hit.amplitude = drum.amplitude;
        // A snare is two layers: a band of noise for the rattle and a short falling sine for the
        // drum's body.
        if (drum.kind == 1) {
            hit.length = 0.22;
            hit.envelope = {0.001, 0.0, 0.06};
            hit.mode = FilterMode::BandPass;
            hit.fromCutoffHz = 2200;
            hit.toCutoffHz = 1400;
            hit.q = 0.8;
            Tone body;
            body.start = at;
            body.length = 0.12;
            body.fromHz = 220;
            body.toHz = 160;
            body.amplitude = drum.amplitude * 0.6f;
            body.envelope = {0.001, 0.0, 0.04};
            signal.Add(body);
        } else {
            hit.length = 0.06;
            hit.envelope = {0.001, 0.0, 0.015};
            hit.mode = FilterMode::HighPass;
            hit.fromCutoffHz = hit.toCutoffHz = 7000;
        }
        signal.Add(hit);
    }
}

Signal Song::Loop(float peak) const
{
    Signal signal(seconds() + kTailRoom);
    Render(signal);
    // Folding comes first so that the DC filter and the peak see the tail already summed into the
    // beginning.
    signal.FoldTail(seconds());
    signal.FinishLoop(peak);
    return signal;
}

Signal Song::Jingle(double tailSeconds) const
{
    Signal signal(seconds() + tailSeconds);
    Render(signal);
    signal.RemoveDc();
    signal.Normalize(0.7f);
    // The fade-out is never longer than the tail, so it does not reach back into the written
    // beats.
    signal.FadeEdges(0.003, std::min(0.4, tailSeconds));
    return signal;
}

} // namespace soundgen

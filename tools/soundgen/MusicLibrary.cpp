#include "MusicLibrary.h"

#include <array>
#include <vector>

#include "Song.h"

namespace soundgen {

namespace {

// MIDI numbers of the notes used below (60 = middle C).
enum : int {
    E2 = 40, F2 = 41, G2 = 43, A2 = 45, B2 = 47,
    C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, A3 = 57, B3 = 59,
    C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71,
    C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84,
};

// The band: a bright plucked lead, a round bass, a soft pad and bell-like arpeggios; each piece sets
// only how loud.
Voice Lead(float amplitude = 0.26f)
{
    return {.wave = Wave::Square, .amplitude = amplitude, .envelope = {0.006, 0.0, 0.12}, .octaveLevel = 0.25f};
}

Voice Bass(float amplitude = 0.42f)
{
    return {.wave = Wave::Triangle, .amplitude = amplitude, .envelope = {0.004, 0.0, 0.09}};
}

Voice Pad(float amplitude = 0.07f)
{
    return {.wave = Wave::Triangle, .amplitude = amplitude, .envelope = {0.08, 0.0, 0.3}, .detuneCents = 7};
}

Voice Bell(float amplitude = 0.14f)
{
    return {.wave = Wave::Sine, .amplitude = amplitude, .envelope = {0.003, 0.0, 0.25}, .octaveLevel = 0.3f,
            .held = false};
}

/// A chord of three notes held over `beats` from `beat`.
std::vector<Note> Chord(double beat, double beats, int a, int b, int c)
{
    return {{beat, beats, a}, {beat, beats, b}, {beat, beats, c}};
}

void Append(std::vector<Note>& to, const std::vector<Note>& more) { to.insert(to.end(), more.begin(), more.end()); }

/// Bass on every beat: root, root, fifth, root — one bar per root given.
std::vector<Note> WalkingBass(const std::vector<int>& roots, double step = 1.0)
{
    std::vector<Note> notes;
    for (size_t bar = 0; bar < roots.size(); ++bar) {
        const int root = roots[bar];
        const int pattern[] = {root, root, root + 7, root};
        for (int i = 0; i < static_cast<int>(4 / step); ++i) {
            notes.push_back({bar * 4.0 + i * step, step * 0.9, pattern[static_cast<int>(i * step) % 4]});
        }
    }
    return notes;
}

/// Bass in eighths over eight bars of four beats, a root a bar, each note `length` beats; the eighths whose
/// bit is set in `octaveUp` (bit 0 the first of the bar) play an octave up.
std::vector<Note> EighthBass(const std::array<int, 8>& roots, double length, unsigned octaveUp)
{
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        for (int i = 0; i < 8; ++i) {
            const bool up = (octaveUp >> i) & 1u;
            notes.push_back({bar * 4 + i * 0.5, length, roots[static_cast<size_t>(bar)] + (up ? 12 : 0)});
        }
    }
    return notes;
}

/// Kick on 1 and 3, snare on 2 and 4, hats on every `hatStep` beats, over the whole song.
void Beat(Song& song, double beats, double hatStep, float kick = 0.5f, float snare = 0.26f, float hat = 0.08f)
{
    for (double b = 0; b < beats - 1e-9; b += 1) {
        if (static_cast<int>(b) % 2 == 0) {
            song.Kick(b, kick);
        } else {
            song.Snare(b, snare);
        }
    }
    for (double b = 0; b < beats - 1e-9; b += hatStep) {
        song.Hat(b, hat);
    }
}

} // namespace

// Loops -------------------------------------------------------------------------------------------------

Signal MusicLibrary::TitleTheme()
{
    // A bright march in C: C, A minor, F, G, two bars each.
    Song song(132, 32);
    song.Play(Lead(), {{0, 0.5, G4},  {0.5, 0.5, C5}, {1, 1, E5},    {2, 2, G5},   {4, 1, E5},    {5, 1, C5},
                       {6, 1, D5},    {7, 1, E5},     {8, 1.5, C5},  {9.5, 0.5, A4}, {10, 2, E5}, {12, 1, D5},
                       {13, 1, C5},   {14, 1, B4},    {15, 1, A4},   {16, 1, A4},  {17, 1, C5},   {18, 2, F5},
                       {20, 1, E5},   {21, 1, D5},    {22, 1, C5},   {23, 1, A4},  {24, 1, B4},   {25, 1, D5},
                       {26, 2, G5},   {28, 1, F5},    {29, 1, E5},   {30, 1, D5},  {31, 1, B4}});
    song.Play(Bass(), WalkingBass({C3, C3, A2, A2, F2, F2, G2, G2}));
    std::vector<Note> pad;
    Append(pad, Chord(0, 8, C4, E4, G4));
    Append(pad, Chord(8, 8, A3, C4, E4));
    Append(pad, Chord(16, 8, A3, C4, F4));
    Append(pad, Chord(24, 8, B3, D4, G4));
    song.Play(Pad(), pad);
    Beat(song, 32, 0.5);
    return song.Loop(kLoopPeak);
}

Signal MusicLibrary::LandMapTheme()
{
    // Calm bells over a pad in F: F, D minor, B flat, C, a bar each, twice with a new answer.
    Song song(100, 32);
    const std::vector<Note> arpeggio = {{0, 0.5, F4}, {0.5, 0.5, A4}, {1, 0.5, C5}, {1.5, 0.5, A4},
                                        {2, 0.5, F4}, {2.5, 0.5, A4}, {3, 0.5, C5}, {3.5, 0.5, F5}};
    const int shifts[] = {0, -3, -7, -5, 0, -3, -7, -5}; // F, D, B flat, C: the arpeggio moved to each root
    for (int bar = 0; bar < 8; ++bar) {
        std::vector<Note> notes = arpeggio;
        for (Note& n : notes) {
            n.beat += bar * 4;
            n.pitch += shifts[bar];
        }
        song.Play(Bell(), notes);
    }
    std::vector<Note> pad;
    const int roots[] = {F3, D3, 58 /* B flat 3 */, C4};
    for (int bar = 0; bar < 8; ++bar) {
        const int r = roots[bar % 4];
        const bool minor = bar % 4 == 1;
        Append(pad, Chord(bar * 4, 4, r, r + (minor ? 3 : 4), r + 7));
    }
    song.Play(Pad(0.08f), pad);
    constexpr int kD2 = 38;
    constexpr int kBFlat2 = 46;
    song.Play(Bass(0.3f), {{0, 4, F2}, {4, 4, kD2}, {8, 4, kBFlat2}, {12, 4, C3},
                           {16, 4, F2}, {20, 4, kD2}, {24, 4, kBFlat2}, {28, 4, C3}});
    song.Play(Lead(0.16f), {{16, 1.5, C5}, {17.5, 0.5, D5}, {18, 2, F5}, {20, 1.5, E5}, {21.5, 0.5, D5},
                            {22, 2, A4}, {24, 1, D5}, {25, 1, C5}, {26, 2, 70 /* B flat 4 */}, {28, 2, G4},
                            {30, 2, C5}});
    for (double b = 0; b < 32; b += 2) {
        song.Hat(b + 1, 0.05f);
    }
    return song.Loop(kLoopPeak);
}

Signal MusicLibrary::BattleCalm()
{
    // Steady and watchful in A minor: A minor, G, F, E, two bars each, a driving bass in eighths.
    Song song(120, 32);
    // The fourth and the last eighth of a bar an octave up.
    song.Play(Bass(0.38f), EighthBass({A2, A2, G2, G2, F2, F2, E2, E2}, 0.4, 0b1000'1000));
    song.Play(Lead(0.2f), {{0, 1.5, E5}, {1.5, 0.5, D5}, {2, 1, C5}, {3, 1, A4}, {4, 3, B4}, {7, 1, C5},
                           {8, 1.5, D5}, {9.5, 0.5, C5}, {10, 1, B4}, {11, 1, G4}, {12, 4, A4},
                           {16, 1.5, C5}, {17.5, 0.5, D5}, {18, 1, E5}, {19, 1, F5}, {20, 3, E5},
                           {23, 1, D5}, {24, 2, B4}, {26, 1, 68 /* G sharp 4 */}, {27, 1, B4}, {28, 4, E5}});
    std::vector<Note> pad;
    Append(pad, Chord(0, 8, A3, C4, E4));
    Append(pad, Chord(8, 8, G3, B3, D4));
    Append(pad, Chord(16, 8, F3, A3, C4));
    Append(pad, Chord(24, 8, E3, 56 /* G sharp 3 */, B3));
    song.Play(Pad(0.06f), pad);
    Beat(song, 32, 0.5, 0.45f, 0.22f, 0.06f);
    return song.Loop(kLoopPeak);
}

Signal MusicLibrary::BattleTense()
{
    // Fast and urgent in E minor: a pulsing bass in eighths that climbs a half step, stabs and sixteenth hats.
    Song song(150, 32);
    // Every other eighth an octave up: the pulse.
    song.Play(Bass(0.36f), EighthBass({E2, E2, F2, E2, E2, E2, G2, F2}, 0.35, 0b1010'1010));
    Voice stab = Lead(0.2f);
    stab.envelope = {0.003, 0.0, 0.06};
    stab.held = false;
    std::vector<Note> stabs;
    for (int bar = 0; bar < 8; ++bar) {
        const int top = bar % 4 == 3 ? F5 : E5;
        Append(stabs, Chord(bar * 4 + 0, 0.25, top - 12, top - 5, top));
        Append(stabs, Chord(bar * 4 + 1.5, 0.25, top - 12, top - 5, top));
        Append(stabs, Chord(bar * 4 + 3, 0.25, top - 12 + 3, top - 5 + 3, top + 3));
    }
    song.Play(stab, stabs);
    song.Play(Lead(0.18f), {{16, 1, B4}, {17, 1, C5}, {18, 2, B4}, {20, 1, G4}, {21, 1, A4}, {22, 2, 70 /* B flat */},
                            {24, 1, B4}, {25, 1, D5}, {26, 2, E5}, {28, 1, 75 /* D sharp */}, {29, 1, D5},
                            {30, 2, B4}});
    Beat(song, 32, 0.25, 0.5f, 0.28f, 0.06f);
    for (double b = 0.75; b < 32; b += 4) {
        song.Kick(b + 2, 0.35f); // a pushed kick before each fourth beat
    }
    return song.Loop(kLoopPeak);
}

Signal MusicLibrary::EngineHum(int gear)
{
    // Firing pulses of a small diesel: a low square whose cylinder beat is one cycle of a slower sine.
    // Every frequency fits a whole number of times in the loop, so it repeats without a seam.
    constexpr double kLoop = 1.0;
    const double hz[] = {42, 55, 70};
    const double f = hz[gear < 0 ? 0 : (gear > 2 ? 2 : gear)];
    Signal signal(kLoop + 0.1);
    Tone body;
    body.length = kLoop + 0.1;
    body.fromHz = body.toHz = f;
    body.wave = Wave::Square;
    body.amplitude = 0.5f;
    body.envelope = {0.0001, 10, 1};
    signal.Add(body);
    Tone growl = body;
    growl.fromHz = growl.toHz = f * 2;
    growl.wave = Wave::Triangle;
    growl.amplitude = 0.3f;
    signal.Add(growl);
    NoiseBurst rumble;
    rumble.length = kLoop + 0.1;
    rumble.amplitude = 0.5f;
    rumble.envelope = {0.0001, 10, 1};
    rumble.mode = FilterMode::LowPass;
    rumble.fromCutoffHz = rumble.toCutoffHz = 180 + 60 * gear;
    rumble.seed = 900u + static_cast<uint32_t>(gear);
    signal.Add(rumble);
    signal.CrossfadeLoop(kLoop, 0.08);
    signal.FinishLoop(kLoopPeak);
    return signal;
}

// Jingles and cues --------------------------------------------------------------------------------------

Signal MusicLibrary::VictoryJingle()
{
    // A rising fanfare in C that lands on a held, bright chord.
    Song song(150, 6);
    song.Play(Lead(0.3f), {{0, 0.33, G4}, {0.33, 0.33, C5}, {0.66, 0.34, E5}, {1, 1, G5}, {2, 0.5, E5},
                           {2.5, 0.5, G5}, {3, 3, C6}});
    std::vector<Note> chord = Chord(3, 3, C5, E5, G5);
    song.Play(Pad(0.12f), chord);
    song.Play(Bass(0.4f), {{0, 1, C3}, {1, 1, G2}, {2, 1, C3}, {3, 3, C3}});
    song.Kick(0, 0.4f);
    song.Kick(3, 0.5f);
    song.Snare(3, 0.25f);
    return song.Jingle(0.6);
}

Signal MusicLibrary::DefeatJingle()
{
    // A slow fall by half steps into a low minor chord.
    Song song(90, 5);
    song.Play(Lead(0.26f), {{0, 0.75, E5}, {0.75, 0.75, 75 /* D sharp */}, {1.5, 0.75, D5}, {2.25, 2.75, 73 /* C sharp */}});
    song.Play(Pad(0.12f), Chord(2.25, 2.75, A3, C4, E4));
    song.Play(Bass(0.4f), {{0, 2.25, E2 + 12}, {2.25, 2.75, A2}});
    song.Kick(2.25, 0.45f);
    return song.Jingle(0.6);
}

Signal MusicLibrary::MenuClick()
{
    Signal signal(0.06);
    Tone blip;
    blip.length = 0.06;
    blip.fromHz = 1800;
    blip.toHz = 1400;
    blip.wave = Wave::Triangle;
    blip.amplitude = 0.5f;
    blip.envelope = {0.001, 0.004, 0.012};
    signal.Add(blip);
    signal.RemoveDc();
    signal.Normalize(0.6f);
    signal.FadeEdges(0.002, 0.01);
    return signal;
}

Signal MusicLibrary::BaseAlarm()
{
    // Two tones alternating twice: the base is under fire.
    Signal signal(1.0);
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.start = i * 0.24;
        t.length = 0.22;
        t.fromHz = t.toHz = i % 2 == 0 ? 880 : 660;
        t.wave = Wave::Square;
        t.amplitude = 0.45f;
        t.envelope = {0.005, 0.17, 0.03};
        signal.Add(t);
    }
    // A square wave is loud for its peak: set lower than the blasts, so it warns without covering them.
    signal.RemoveDc();
    signal.Normalize(0.5f);
    signal.FadeEdges(0.003, 0.025);
    return signal;
}

} // namespace soundgen

/*
 * Provides a list of sound recipes, each holding a name, a description, a number of seconds, a
 * flag set for loops, and a function that synthesises the sound when called. Battle effects are
 * built here, while music, cues and engine hums come from MusicLibrary. An effect sizes a Signal,
 * adds layers through small builders such as Thump, Roar and Clank, in most cases saturates the
 * mix, and calls Finish last. Noise seeds are fixed, so an effect comes out the same each time.
 */
#include "SoundLibrary.h"

#include <cmath>

#include "MusicLibrary.h"

namespace soundgen {

namespace {

std::string TwoDigits(int n)
{
    // Pads 1 to "01" and leaves 10 as it is, so the numbered names sort in order.
    return (n < 10 ? "0" : "") + std::to_string(n);
}

/// The low sine thump under every explosion: what makes it felt rather than only heard.
Tone Thump(double start, double length, double fromHz, double toHz, float amplitude, double decay)
{
    // The wave is left at Tone's default, a sine.
    Tone t;
    t.start = start;
    t.length = length;
    t.fromHz = fromHz;
    t.toHz = toHz;
    t.amplitude = amplitude;
    t.envelope = {0.004, 0.01, decay};
    return t;
}

/// The roar of an explosion: low-passed noise whose cutoff falls as the blast dies away.
NoiseBurst Roar(double start, double length, float amplitude, double fromHz, double toHz, double decay, uint32_t seed)
{
    NoiseBurst n;
    n.start = start;
    n.length = length;
    n.amplitude = amplitude;
    n.envelope = {0.004, 0.02, decay};
    n.mode = FilterMode::LowPass;
    n.fromCutoffHz = fromHz;
    n.toCutoffHz = toHz;
    // A little above the default q of 0.707, which lifts the noise slightly around the falling
    // cutoff.
    n.q = 0.9;
    n.seed = seed;
    return n;
}

/// Sparse band-passed impulses: burning debris crackling after the blast.
NoiseBurst Crackle(double start, double length, float amplitude, double centreHz, double decay, double density,
                   uint32_t seed)
{
    NoiseBurst n;
    n.start = start;
    n.length = length;
    n.amplitude = amplitude;
    n.envelope = {0.01, 0.0, decay};
    n.mode = FilterMode::BandPass;
    n.fromCutoffHz = centreHz;
    // The band slides down to 60% of its centre over the burst: 2500 Hz ends at 1500 Hz.
    n.toCutoffHz = centreHz * 0.6;
    n.q = 2.5;
    n.density = density;
    n.seed = seed;
    return n;
}

/// A struck piece of metal: inharmonic partials that die away faster the higher they are.
void Clank(Signal& signal, double start, double baseHz, float amplitude, double decay)
{
    // Apart from the first, the ratios are not whole numbers, so the partials do not fuse into one
    // musical note. From 620 Hz the second lies near 1494 Hz.
    static constexpr double kRatios[] = {1.0, 2.41, 3.87, 5.13, 6.92};
    static constexpr float kLevels[] = {0.5f, 0.35f, 0.25f, 0.16f, 0.1f};
    for (int i = 0; i < 5; ++i) {
        Tone t;
        t.start = start;
        // The length follows the decay: 0.12 gives 0.72 s and 0.04 gives 0.24 s. When that is
        // longer than the signal, the buffer cuts it and the fade-out in Finish hides the edge.
        t.length = decay * 6;
        t.fromHz = baseHz * kRatios[i];
        t.toHz = t.fromHz * 0.985; // a struck plate sags a little in pitch
        t.amplitude = amplitude * kLevels[i];
        // The top partial, with i = 4, decays three times as fast as the lowest: 0.04 against
        // 0.12.
        t.envelope = {0.001, 0.0, decay / (1.0 + 0.5 * i)};
        signal.Add(t);
    }
}

/// One bell-like note of the pick-up chime.
void ChimeNote(Signal& signal, double start, double hz, float amplitude)
{
    static constexpr float kLevels[] = {1.0f, 0.3f, 0.12f};
    for (int partial = 0; partial < 3; ++partial) {
        Tone t;
        t.start = start;
        t.length = 0.55;
        // Whole multiples of the note, unlike the partials in Clank, so the result keeps a clear
        // pitch. The second and third partials decay in a half and a third of the time.
        t.fromHz = hz * (partial + 1);
        t.toHz = t.fromHz;
        t.amplitude = amplitude * kLevels[partial];
        t.envelope = {0.002, 0.0, 0.2 / (1 + partial)};
        signal.Add(t);
    }
}

} // namespace

const std::vector<SoundRecipe>& SoundLibrary::All()
{
    // The list is built once, on the first call, and lives until the program ends, so callers may
    // keep the reference. Building it synthesises nothing; audio is made only when a recipe's
    // function is called.
    static const std::vector<SoundRecipe> sounds = [] {
        std::vector<SoundRecipe> list;
        for (int kind = 1; kind <= 10; ++kind) {
            // The kind is captured by value because the function runs long after this loop
            // variable is gone.
            list.push_back({"shot" + TwoDigits(kind), "shot of bullet kind " + std::to_string(kind), 1.5, false,
                            [kind] { return Shot(kind); }});
        }
        list.push_back({"explosion0-small", "small explosion of a bullet", 1.5, false, SmallExplosion});
        list.push_back({"explosion1-large", "large explosion of a bullet of power 10 and more", 1.5, false, LargeExplosion});
        list.push_back({"explosion3-tank", "a tank destroyed", 1.5, false, TankDestroyed});
        list.push_back({"explosion4-base", "the star base destroyed", 3.0, false, BaseDestroyed});
        list.push_back({"sound0-hard-hit", "a hard block absorbs a hit: a metallic clank", 1.5, false, HardBlockHit});
        list.push_back({"sound1-pick-up", "a power-up picked up: a bright chime", 1.5, false, PickUp});
        list.push_back({"sound3-count-down", "a tick of the start count-down", 1.5, false, CountDownTick});
        // Music: loops under the battle and the menus, jingles at the end of a battle.
        list.push_back({"music-title", "the title theme", 20.0, true, MusicLibrary::TitleTheme});
        list.push_back({"music-land-map", "the land map's theme", 20.0, true, MusicLibrary::LandMapTheme});
        list.push_back({"music-battle-calm", "a battle going well", 20.0, true, MusicLibrary::BattleCalm});
        list.push_back({"music-battle-tense", "a battle in danger", 20.0, true, MusicLibrary::BattleTense});
        list.push_back({"jingle-victory", "a battle won", 3.5, false, MusicLibrary::VictoryJingle});
        list.push_back({"jingle-defeat", "a battle lost", 4.5, false, MusicLibrary::DefeatJingle});
        // Cues
        list.push_back({"ui-click", "a menu button pressed", 0.5, false, MusicLibrary::MenuClick});
        list.push_back({"alarm-base-hit", "the star base's wall under fire", 1.5, false, MusicLibrary::BaseAlarm});
        for (int gear = 0; gear < 3; ++gear) {
            list.push_back({"engine-hum" + std::to_string(gear), "the player's engine, gear " + std::to_string(gear),
                            1.5, true, [gear] { return MusicLibrary::EngineHum(gear); }});
        }
        return list;
    }();
    return sounds;
}

// Recipes -----------------------------------------------------------------------------------------------

Signal SoundLibrary::Shot(int kind)
{
    // k runs from 0 (kind 1, a pea-shooter) to 1 (kind 10, a siege gun); every quality follows it.
    const double k = (kind - 1) / 9.0;
    // From 0.14 s for kind 1 to 0.70 s for kind 10. The exponent keeps the middle kinds a little
    // shorter than a straight line would. Kinds below 1 make k negative, which has no real power
    // of 1.2.
    const double length = 0.14 + 0.56 * std::pow(k, 1.2);
    Signal signal(length);

    Tone snap;
    snap.length = 0.06 + 0.25 * k;
    // Kind 1 snaps from 1300 down to 380 Hz, kind 10 from 400 down to 80 Hz.
    snap.fromHz = 1300 - 900 * k;
    snap.toHz = 380 - 300 * k;
    // Kinds 1 to 5 get the square wave (k is at most 0.44), kinds 6 to 10 the softer triangle (k
    // is at least 0.56).
    snap.wave = k < 0.5 ? Wave::Square : Wave::Triangle;
    snap.amplitude = 0.55f;
    snap.envelope = {0.002, 0.0, 0.025 + 0.09 * k};
    signal.Add(snap);

    // Seeds 101 to 110 give every kind its own noise. Bigger kinds have a louder, darker and
    // longer roar.
    signal.Add(Roar(0, length, static_cast<float>(0.3 + 0.7 * k), 6000 - 4000 * k, 1500 - 1200 * k,
                    0.02 + 0.12 * k, 100u + static_cast<uint32_t>(kind)));
    // The thump starts at kind 4, where k is 0.33 and its level 0.3; it reaches 0.9 at kind 10.
    if (k >= 0.3) {
        signal.Add(Thump(0, length, 150 - 60 * k, 45, static_cast<float>(0.9 * k), 0.05 + 0.14 * k));
    }
    // The drive grows from 1 to 3. Finish levels every shot to the same peak, so a bigger gun
    // stands out by its density, depth and length, not by its peak.
    signal.Saturate(static_cast<float>(1.0 + 2.0 * k));
    signal.Finish();
    return signal;
}

Signal SoundLibrary::SmallExplosion()
{
    Signal signal(0.6);
    // Roar and crackle use different seeds, as a shared one would feed both layers the same random
    // sequence.
    signal.Add(Roar(0, 0.6, 1.0f, 3500, 400, 0.12, 11));
    signal.Add(Thump(0, 0.3, 140, 45, 0.7f, 0.08));
    signal.Add(Crackle(0.02, 0.5, 0.3f, 2500, 0.15, 0.01, 12));
    signal.Saturate(1.5f);
    signal.Finish();
    return signal;
}

Signal SoundLibrary::LargeExplosion()
{
    // Twice as long as the small explosion, with lower cutoffs, a deeper thump and slower decays,
    // which is what makes it sound larger.
    Signal signal(1.2);
    signal.Add(Roar(0, 1.2, 1.0f, 2500, 180, 0.3, 21));
    signal.Add(Thump(0, 0.6, 110, 35, 0.9f, 0.18));
    signal.Add(Crackle(0.03, 1.0, 0.4f, 1800, 0.35, 0.02, 22));
    signal.Saturate(2.0f);
    signal.Finish();
    return signal;
}

Signal SoundLibrary::TankDestroyed()
{
    Signal signal(1.4);
    signal.Add(Roar(0, 1.4, 1.0f, 3000, 150, 0.28, 31));
    signal.Add(Thump(0, 0.7, 120, 32, 1.0f, 0.2));
    // The ammunition goes up a moment later.
    signal.Add(Roar(0.18, 1.2, 0.7f, 2200, 200, 0.25, 32));
    // Starts together with the second roar at 0.18 s, so the two are heard as one blast.
    signal.Add(Thump(0.18, 0.5, 95, 30, 0.6f, 0.15));
    // A quiet roar kept below 400 Hz with the slowest decay of the three, so a rumble remains
    // under the falling debris.
    signal.Add(Roar(0, 1.4, 0.35f, 400, 120, 0.5, 33));
    // Pieces of the hull landing around.
    static constexpr double kDebris[][2] = {{0.32, 1900}, {0.47, 1350}, {0.61, 2450}, {0.83, 1600}};
    // Each pair is a start time in seconds and a base frequency. The last piece ends at 0.83 +
    // 0.24 = 1.07 s, well inside the 1.4 s signal.
    for (const auto& piece : kDebris) {
        Clank(signal, piece[0], piece[1], 0.12f, 0.04);
    }
    // Saturation works on the whole mix, so where the blasts overlap they are squeezed together.
    signal.Saturate(2.0f);
    signal.Finish();
    return signal;
}

Signal SoundLibrary::BaseDestroyed()
{
    // Long enough for every layer to run out: the second roar ends latest after the first, at 0.35
    // + 2.4 = 2.75 s.
    Signal signal(2.8);
    signal.Add(Roar(0, 2.8, 1.0f, 3000, 100, 0.7, 41));
    signal.Add(Thump(0, 1.2, 90, 28, 1.0f, 0.4));
    signal.Add(Roar(0.35, 2.4, 0.8f, 2000, 120, 0.6, 42));
    signal.Add(Thump(0.35, 1.0, 80, 26, 0.7f, 0.35));
    signal.Add(Crackle(0.05, 2.2, 0.35f, 1600, 0.8, 0.015, 43));
    // A falling wail over the blast: the battle is lost.
    Tone wail;
    wail.start = 0.1;
    wail.length = 2.2;
    wail.fromHz = 660;
    wail.toHz = 196;
    wail.wave = Wave::Triangle;
    wail.amplitude = 0.22f;
    wail.envelope = {0.08, 0.8, 0.5};
    // Added before Saturate, so the wail is squeezed together with the blast and sits inside it.
    signal.Add(wail);
    signal.Saturate(1.8f);
    signal.Finish();
    return signal;
}

Signal SoundLibrary::HardBlockHit()
{
    Signal signal(0.45);
    // The partial levels add up to 1.36, so with the click the mix can pass 1; Finish scales it
    // back.
    Clank(signal, 0, 620, 1.0f, 0.12);
    NoiseBurst click;
    // A 30 ms burst of high-passed noise marks the moment of impact, and the ringing partials
    // carry on after it.
    click.length = 0.03;
    click.amplitude = 0.5f;
    click.envelope = {0.0015, 0.0, 0.008};
    click.mode = FilterMode::HighPass;
    click.fromCutoffHz = 3000;
    click.toCutoffHz = 3000;
    click.seed = 51;
    signal.Add(click);
    signal.Finish();
    return signal;
}

Signal SoundLibrary::PickUp()
{
    Signal signal(0.75);
    // A rising E major arpeggio.
    static constexpr double kNotes[] = {1318.5, 1661.2, 1975.5, 2637.0};
    for (int i = 0; i < 4; ++i) {
        // Notes start 60 ms apart but last 0.55 s, so they overlap into a chord. The last ends at
        // 0.18 + 0.55 = 0.73 s, just inside the signal.
        ChimeNote(signal, 0.06 * i, kNotes[i], 0.4f);
    }
    signal.Finish();
    return signal;
}

Signal SoundLibrary::CountDownTick()
{
    Signal signal(0.18);
    Tone tick;
    tick.length = 0.18;
    tick.fromHz = 1200;
    tick.toHz = 1150;
    tick.amplitude = 0.6f;
    tick.envelope = {0.002, 0.01, 0.03};
    signal.Add(tick);
    // Copied from the tick to share its start and length. Both ends of its glide are twice the
    // tick's, so it stays an octave above throughout, and its decay is half as long, which leaves
    // the brightness at the onset.
    Tone shine = tick;
    shine.fromHz = 2400;
    shine.toHz = 2300;
    shine.wave = Wave::Triangle;
    shine.amplitude = 0.2f;
    shine.envelope = {0.002, 0.0, 0.015};
    signal.Add(shine);
    signal.Finish();
    return signal;
}

} // namespace soundgen

// The generated sounds as the game finds them in the assets folder: every file the game loads is there,
// is a PCM WAV the mixer accepts, is short, never reaches full scale and neither starts nor ends with a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

struct ExpectedSound {
    const char* name;
    double limitSeconds;
};

// The names the game loads its sounds by (see tools/soundgen/SOUNDS.md).
const ExpectedSound kSounds[] = {
    {"shot01", 1.5}, {"shot02", 1.5}, {"shot03", 1.5}, {"shot04", 1.5}, {"shot05", 1.5},
    {"shot06", 1.5}, {"shot07", 1.5}, {"shot08", 1.5}, {"shot09", 1.5}, {"shot10", 1.5},
    {"explosion0-small", 1.5}, {"explosion1-large", 1.5}, {"explosion3-tank", 1.5},
    {"explosion4-base", 3.0}, {"sound0-hard-hit", 1.5}, {"sound1-pick-up", 1.5}, {"sound3-count-down", 1.5},
    {"jingle-victory", 3.5}, {"jingle-defeat", 4.5}, {"ui-click", 0.5}, {"alarm-base-hit", 1.5},
};

// The sounds that play over and over: the music and the engine.
const ExpectedSound kLoops[] = {
    {"music-title", 20}, {"music-land-map", 20}, {"music-battle-calm", 20}, {"music-battle-tense", 20},
    {"engine-hum0", 1.5}, {"engine-hum1", 1.5}, {"engine-hum2", 1.5},
};

struct Pcm {
    int sampleRate = 0;
    std::vector<int16_t> samples;
    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

uint32_t U32(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t U16(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

/// Reads a 16-bit PCM mono WAV, walking its chunks as any reader would; the failure names what is wrong.
std::optional<Pcm> ReadWav(const std::string& path, std::string& failure)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        failure = "missing";
        return std::nullopt;
    }
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        failure = "not a RIFF WAVE file";
        return std::nullopt;
    }
    if (U32(b, 4) != b.size() - 8) {
        failure = "RIFF size does not match the file";
        return std::nullopt;
    }
    Pcm pcm;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = U32(b, at + 4);
        if (at + 8 + size > b.size()) {
            failure = "chunk runs past the end";
            return std::nullopt;
        }
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (U16(b, at + 8) != 1 || U16(b, at + 10) != 1 || U16(b, at + 22) != 16) {
                failure = "not 16-bit PCM mono";
                return std::nullopt;
            }
            pcm.sampleRate = static_cast<int>(U32(b, at + 12));
            if (U32(b, at + 16) != static_cast<uint32_t>(pcm.sampleRate) * 2 || U16(b, at + 20) != 2) {
                failure = "inconsistent byte rate or block size";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!haveFormat) {
                failure = "data before format";
                return std::nullopt;
            }
            for (size_t i = 0; i + 1 < size; i += 2) {
                pcm.samples.push_back(static_cast<int16_t>(U16(b, at + 8 + i)));
            }
            return pcm;
        }
        at += 8 + size + (size & 1);
    }
    failure = "no data chunk";
    return std::nullopt;
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to)
{
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    return peak;
}

/// Zero crossings per second: a rough brightness, high for a pop, low for a boom.
double CrossingRate(const Pcm& pcm)
{
    int crossings = 0;
    for (size_t i = 1; i < pcm.samples.size(); ++i) {
        crossings += (pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0);
    }
    return crossings / pcm.seconds();
}

std::string SoundPath(const std::string& name)
{
    const char* assets = std::getenv("TANKBATTLE_ASSETS");
    return std::string(assets ? assets : "assets") + "/Sound/" + name + ".wav";
}

Pcm Load(const std::string& name)
{
    std::string failure;
    auto pcm = ReadWav(SoundPath(name), failure);
    EXPECT_TRUE(pcm) << name << ": " << failure;
    return pcm.value_or(Pcm{});
}

} // namespace

TEST(SoundFiles, EveryGameSoundIsAShortCleanPcmWav)
{
    constexpr int kFullScale = 32767;
    for (const ExpectedSound& expected : kSounds) {
        SCOPED_TRACE(expected.name);
        Pcm pcm = Load(expected.name);
        ASSERT_GT(pcm.sampleRate, 8000);
        ASSERT_GT(pcm.seconds(), 0.05);
        EXPECT_LT(pcm.seconds(), expected.limitSeconds);
        const size_t ms = static_cast<size_t>(pcm.sampleRate / 1000);
        const size_t n = pcm.samples.size();
        int peak = Peak(pcm.samples, 0, n);
        EXPECT_LT(peak, kFullScale * 95 / 100) << "no headroom: it would clip when mixed";
        EXPECT_GT(peak, kFullScale / 4) << "too quiet to hear in a battle";
        // A click is a jump from silence: the first and last samples are near 0 and the sound rises and
        // falls over a few milliseconds.
        EXPECT_LT(std::abs(pcm.samples.front()), kFullScale / 100);
        EXPECT_LT(std::abs(pcm.samples.back()), kFullScale / 100);
        EXPECT_LT(Peak(pcm.samples, 0, ms / 4), kFullScale / 4) << "starts with a click";
        EXPECT_LT(Peak(pcm.samples, n - 5 * ms, n), kFullScale / 20) << "ends with a click";
        // And the engine loads it by the name the game uses.
        auto clip = engine::AudioClip::Load(expected.name);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), pcm.seconds(), 1e-3);
    }
}

int SortedStep(const std::vector<int16_t>& s, double quantile)
{
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) {
        steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    return steps.empty() ? 0 : steps[static_cast<size_t>(quantile * static_cast<double>(steps.size() - 1))];
}

double Rms(const std::vector<int16_t>& s)
{
    double sum = 0;
    for (int16_t v : s) {
        sum += static_cast<double>(v) * v;
    }
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SoundFiles, LoopsComeRoundWithoutASeamAndSitUnderTheEffects)
{
    constexpr int kFullScale = 32767;
    const double explosionRms = Rms(Load("explosion3-tank").samples);
    for (const ExpectedSound& expected : kLoops) {
        SCOPED_TRACE(expected.name);
        Pcm pcm = Load(expected.name);
        ASSERT_GT(pcm.seconds(), 0.5);
        EXPECT_LT(pcm.seconds(), expected.limitSeconds);
        // The jump from the last sample back to the first is no bigger than the steps inside the sound.
        const int seam = std::abs(pcm.samples.back() - pcm.samples.front());
        EXPECT_LE(seam, SortedStep(pcm.samples, 0.999)) << "clicks where it comes round";
        // A loop that faded at either end would dip in loudness at every turn.
        const size_t tenth = pcm.samples.size() / 10;
        const std::vector<int16_t> head(pcm.samples.begin(), pcm.samples.begin() + static_cast<long>(tenth));
        const std::vector<int16_t> tail(pcm.samples.end() - static_cast<long>(tenth), pcm.samples.end());
        EXPECT_GT(Rms(head), Rms(pcm.samples) / 4) << "fades in";
        EXPECT_GT(Rms(tail), Rms(pcm.samples) / 4) << "fades out";
        EXPECT_LT(Peak(pcm.samples, 0, pcm.samples.size()), kFullScale * 6 / 10) << "music must leave room for effects";
        EXPECT_LT(Rms(pcm.samples), explosionRms) << "louder than a tank blowing up";
        auto clip = engine::AudioClip::Load(expected.name);
        ASSERT_TRUE(clip);
    }
}

TEST(SoundFiles, StrongerBulletsSoundLongerAndLower)
{
    Pcm previous = Load("shot01");
    Pcm weakest = previous;
    for (int kind = 2; kind <= 10; ++kind) {
        std::string name = std::string(kind < 10 ? "shot0" : "shot") + std::to_string(kind);
        SCOPED_TRACE(name);
        Pcm shot = Load(name);
        EXPECT_GT(shot.seconds(), previous.seconds());
        previous = shot;
    }
    EXPECT_GT(CrossingRate(weakest), 4 * CrossingRate(previous)) << "the heaviest shot should be a low boom";
}

// Clips and sources as the game uses them: clips by name from the assets, sources that report playing
// on the engine's unscaled clock whether or not anyone can hear them.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

void Put(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

/// A silent PCM WAV of `frames` frames.
std::vector<unsigned char> Wav(int rate, int channels, int bits, int frames)
{
    const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t dataBytes = blockAlign * static_cast<uint32_t>(frames);
    std::vector<unsigned char> out;
    for (char c : std::string("RIFF")) out.push_back(static_cast<unsigned char>(c));
    Put(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(channels), 2);
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate) * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, static_cast<uint32_t>(bits), 2);
    for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
    Put(out, dataBytes, 4);
    out.resize(out.size() + dataBytes, bits == 8 ? 128 : 0);
    return out;
}

/// A throw-away assets folder with a Sound folder, set as the engine's asset path for the test.
class AudioAssets : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::path(testing::TempDir()) / ("audio-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "Sound");
        engine::Application::SetAssetPath(folder_.string());
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override
    {
        engine::Log::SetSink({});
        engine::Application::SetAssetPath({});
        std::filesystem::remove_all(folder_);
    }
    void WriteSound(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        std::ofstream(folder_ / "Sound" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder_;
    std::vector<std::string> log_;
};

} // namespace

// Clips -------------------------------------------------------------------------------------------------

TEST_F(AudioAssets, ClipReportsItsLengthWhateverTheFormat)
{
    struct Case {
        int rate, channels, bits, frames;
        int64_t lengthUs;
    };
    const Case cases[] = {
        {8000, 1, 16, 2000, 250'000},  // what the sound generator writes, at another rate
        {22050, 2, 16, 11025, 500'000}, // stereo: two samples a frame
        {44100, 1, 8, 4410, 100'000},   // 8-bit: one byte a sample
    };
    for (const Case& c : cases) {
        std::string name = "beep-" + std::to_string(c.rate) + "-" + std::to_string(c.channels);
        SCOPED_TRACE(name);
        WriteSound(name, Wav(c.rate, c.channels, c.bits, c.frames));
        auto clip = AudioClip::Load(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->lengthUs(), c.lengthUs);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.lengthUs) / 1e6f);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(AudioClip::Load(name), clip) << "a loaded clip is shared, not read again";
    }
}

TEST_F(AudioAssets, MissingOrBrokenClipIsNullWithALogLine)
{
    auto valid = Wav(8000, 1, 16, 800);
    std::vector<unsigned char> truncated(valid.begin(), valid.begin() + 30);
    std::vector<unsigned char> garbage(200, 0x5A);
    WriteSound("empty", {});
    WriteSound("truncated", truncated);
    WriteSound("garbage", garbage);
    for (const char* name : {"nowhere", "empty", "truncated", "garbage", "../outside"}) {
        SCOPED_TRACE(name);
        log_.clear();
        EXPECT_EQ(AudioClip::Load(name), nullptr);
        EXPECT_FALSE(log_.empty());
    }
}

// Sources -----------------------------------------------------------------------------------------------

namespace {

/// An engine stepped headless at 60 frames a second, with one sound source and a 0.25 s clip
/// (15 frames). The mixer runs on SDL's dummy driver (ctest sets SDL_AUDIODRIVER=dummy).
class AudioSourceTest : public AudioAssets {
protected:
    void SetUp() override
    {
        AudioAssets::SetUp();
        WriteSound("quarter", Wav(8000, 1, 16, 2000));
        clip_ = AudioClip::Load("quarter");
        ASSERT_TRUE(clip_);
        engine::Audio::Open();
        runner_.Run(1);
        object_ = engine::CreateObject("speaker");
        source_ = object_->AddComponent<AudioSource>();
        source_->clip = clip_;
    }
    void TearDown() override
    {
        engine::Audio::Close();
        AudioAssets::TearDown();
    }
    AudioSource* MakeSource(const std::string& name)
    {
        auto* source = engine::CreateObject(name)->AddComponent<AudioSource>();
        source->clip = clip_;
        return source;
    }

    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_, 1.0 / 60.0};
    std::shared_ptr<AudioClip> clip_;
    engine::SceneObject* object_ = nullptr;
    AudioSource* source_ = nullptr;
};

} // namespace

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfFrames)
{
    EXPECT_TRUE(engine::Audio::isOpen());
    EXPECT_FALSE(source_->isPlaying());
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    runner_.Run(14);
    EXPECT_TRUE(source_->isPlaying()) << "0.233 s of a 0.25 s clip";
    runner_.Run(1);
    EXPECT_FALSE(source_->isPlaying()) << "0.25 s: the clip is over";
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndPlayAgainRestarts)
{
    source_->Play();
    runner_.Run(2);
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());

    source_->Play();
    runner_.Run(10);
    source_->Play(); // a second shot before the first has finished starts the sound over
    runner_.Run(14);
    EXPECT_TRUE(source_->isPlaying());
    runner_.Run(1);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PausedGameStillHearsSoundsEnd)
{
    // The pause menus set the time scale to 0; a sound's length runs on the unscaled clock.
    engine::Time::SetTimeScale(0);
    source_->Play();
    runner_.Run(15);
    EXPECT_FALSE(source_->isPlaying());
    engine::Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped)
{
    source_->loop = true;
    source_->Play();
    runner_.Run(60);
    EXPECT_TRUE(source_->isPlaying());
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound)
{
    source_->loop = true;
    source_->Play();
    object_->SetActive(false);
    EXPECT_FALSE(source_->isPlaying());
    source_->Play(); // an inactive source does not start: nothing could stop it
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, WithoutClipOrDeviceNothingBreaks)
{
    auto* empty = MakeSource("no clip");
    empty->clip = nullptr;
    log_.clear();
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_FALSE(log_.empty());

    // With the mixer closed (as where no device exists) the source is silent but keeps time.
    engine::Audio::Close();
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    runner_.Run(15);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, BusyBattleSharesTheMixersChannels)
{
    // A source playing again takes no second channel.
    for (int i = 0; i < 5; ++i) {
        source_->Play();
    }
    EXPECT_EQ(Mix_Playing(-1), 1);

    // More sounds than channels: every new one is heard, the oldest give way, all report playing. The
    // dummy driver runs in real time: a clip of a minute keeps every channel busy through the test.
    WriteSound("minute", Wav(8000, 1, 16, 8000 * 60));
    auto minute = AudioClip::Load("minute");
    ASSERT_TRUE(minute);
    std::vector<AudioSource*> crowd;
    for (int i = 0; i < engine::Audio::channelCount + 8; ++i) {
        crowd.push_back(MakeSource("shot" + std::to_string(i)));
        crowd.back()->clip = minute;
        crowd.back()->Play();
    }
    EXPECT_EQ(Mix_Playing(-1), engine::Audio::channelCount);
    for (AudioSource* source : crowd) {
        EXPECT_TRUE(source->isPlaying());
    }
    // Stopping a source whose channel was handed on must not silence the sound that took it over.
    source_->Stop();
    crowd.front()->Stop();
    EXPECT_EQ(Mix_Playing(-1), engine::Audio::channelCount);
    // Volume stays within 0..1 and reaches the mixer's channel.
    crowd.back()->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(crowd.back()->volume(), 1.0f);
    crowd.back()->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(crowd.back()->volume(), 0.0f);
    crowd.back()->SetVolume(0.5f);
    int playingAtHalf = 0;
    for (int c = 0; c < engine::Audio::channelCount; ++c) {
        playingAtHalf += Mix_Volume(c, -1) == MIX_MAX_VOLUME / 2;
    }
    EXPECT_EQ(playingAtHalf, 1);
}

TEST_F(AudioSourceTest, AStormOfShotsNeverCutsTheMusic)
{
    // The music started first, so it is the oldest sound: the rule "the oldest gives way" must pass it by.
    source_->loop = true;
    source_->SetVolume(0.25f);
    source_->Play();
    WriteSound("minute", Wav(8000, 1, 16, 8000 * 60));
    auto minute = AudioClip::Load("minute");
    ASSERT_TRUE(minute);
    std::vector<AudioSource*> shots;
    for (int i = 0; i < 3 * engine::Audio::channelCount; ++i) {
        shots.push_back(MakeSource("shot" + std::to_string(i)));
        shots.back()->clip = minute;
        shots.back()->Play();
    }
    EXPECT_EQ(Mix_Playing(-1), engine::Audio::channelCount);
    int music = 0;
    for (int c = 0; c < engine::Audio::channelCount; ++c) {
        music += Mix_Volume(c, -1) == MIX_MAX_VOLUME / 4;
    }
    EXPECT_EQ(music, 1) << "the looping music lost its channel to a shot";
    source_->Stop();
    EXPECT_EQ(Mix_Playing(-1), engine::Audio::channelCount - 1) << "stopping the music stops only the music";
}

TEST(AudioDevice, FallsBackToTheDummyDriverWithoutADevice)
{
    // A driver that does not exist stands in for a machine without a sound card.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_TRUE(engine::Audio::Open());
    EXPECT_EQ(engine::Audio::output(), engine::AudioOutput::Dummy);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2) << "the mix keeps headroom for its limiter";
    EXPECT_TRUE(engine::Audio::Open()) << "opening twice is harmless";
    engine::Audio::Close();
    EXPECT_EQ(engine::Audio::output(), engine::AudioOutput::Closed);
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

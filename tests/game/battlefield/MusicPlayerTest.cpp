// The music player: the music switch, loops that go on undisturbed, jingles that replace them, pieces held
// for a scene, and a piece that is not downloaded yet looked for without allocating and starting once it
// is there.
#include "tests/game/battlefield/BattlefieldFixture.h"

#include <cstdint>
#include <fstream>

#include "engine/audio/Audio.h"
#include "game/battlefield/MusicPlayer.h"
#include "tests/support/CountingAllocator.h"

using battlefield_test::Battlefield;
using game::MusicPlayer;

namespace {

/// A silent 16-bit mono WAV of `seconds`.
std::vector<unsigned char> SilentWav(double seconds)
{
    const uint32_t rate = 8000;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<unsigned char> b;
    auto u32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    };
    auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(frames * 2);
    b.resize(b.size() + frames * 2, 0);
    return b;
}

class Music : public Battlefield {
protected:
    void SetUp() override
    {
        Battlefield::SetUp();
        assets_ = std::filesystem::temp_directory_path() /
                  ("music-assets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_ / "Sound");
        engine::Application::SetAssetPath(assets_.string());
        // Music is heard only from an open device (the dummy driver here).
        ASSERT_TRUE(engine::Audio::Open());
    }
    void TearDown() override
    {
        engine::Audio::Close();
        Battlefield::TearDown();
        engine::Application::SetAssetPath({});
        std::filesystem::remove_all(assets_);
    }
    void Place(std::string_view name, double seconds)
    {
        const auto bytes = SilentWav(seconds);
        std::ofstream(assets_ / "Sound" / (std::string(name) + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path assets_;
};

} // namespace

TEST_F(Music, FollowsTheMusicSwitchAtOnce)
{
    Place(MusicPlayer::kTitleTheme, 2);
    game::GameControl::share().SetIsMusicOn(false);
    MusicPlayer& music = MusicPlayer::share();
    music.PlayLoop(MusicPlayer::kTitleTheme);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.wanted(), MusicPlayer::kTitleTheme) << "the theme is remembered for when music comes on";

    game::GameControl::share().SetIsMusicOn(true);
    music.MusicSwitched();
    EXPECT_TRUE(music.isPlaying());
    runner->Run(180);
    EXPECT_TRUE(music.isPlaying()) << "a loop goes on past its length";

    game::GameControl::share().SetIsMusicOn(false);
    music.MusicSwitched();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(Music, AJingleReplacesTheLoopAndEndsAndTheNextLoopStartsAgain)
{
    Place(MusicPlayer::kBattleCalm, 2);
    Place(MusicPlayer::kVictory, 0.5);
    MusicPlayer& music = MusicPlayer::share();
    music.PlayLoop(MusicPlayer::kBattleCalm);
    ASSERT_TRUE(music.isPlaying());
    music.PlayJingle(MusicPlayer::kVictory);
    EXPECT_EQ(music.wanted(), MusicPlayer::kVictory);
    EXPECT_TRUE(music.isPlaying());
    runner->Run(40);
    EXPECT_FALSE(music.isPlaying()) << "a jingle plays once";
    runner->Run(400);
    EXPECT_FALSE(music.isPlaying()) << "and is not tried again";
    music.PlayLoop(MusicPlayer::kBattleCalm);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(Music, APieceStillDownloadingIsLookedForWithoutAllocatingAndStartsOnceItIsThere)
{
    MusicPlayer& music = MusicPlayer::share();
    music.Hold({MusicPlayer::kBattleCalm, MusicPlayer::kBattleTense}); // neither there yet
    music.PlayLoop(MusicPlayer::kLandMapTheme);
    runner->Run(3);
    EXPECT_FALSE(music.isPlaying());
    int made = 0;
    {
        test_support::AllocationScope counted;
        runner->Run(5 * 60); // each piece looked for again and again
        made = counted.count();
    }
    EXPECT_EQ(made, 0);
    Place(MusicPlayer::kLandMapTheme, 2);
    Place(MusicPlayer::kBattleTense, 2);
    runner->Run(static_cast<int>(MusicPlayer::kRetryUs * 60 / 1'000'000) + 2);
    EXPECT_TRUE(music.isPlaying()) << "a quarter of a second after it came at the latest";
    std::filesystem::remove(assets_ / "Sound" / "music-battle-tense.wav");
    music.PlayLoop(MusicPlayer::kBattleTense);
    EXPECT_TRUE(music.isPlaying()) << "held from the time it came";
    EXPECT_EQ(LoggedCount("no sound"), 0) << "a missing piece is looked for quietly";
}

TEST_F(Music, HeldPiecesSwitchWithoutTheirFilesAndALatePieceIsHeldOnceItCame)
{
    Place(MusicPlayer::kBattleCalm, 2);
    Place(MusicPlayer::kVictory, 0.5);
    MusicPlayer& music = MusicPlayer::share();
    music.Hold({MusicPlayer::kBattleCalm, MusicPlayer::kBattleTense, MusicPlayer::kVictory}); // no tense piece yet
    runner->Run(3); // read in the next frames
    std::filesystem::remove(assets_ / "Sound" / "music-battle-calm.wav");
    std::filesystem::remove(assets_ / "Sound" / "jingle-victory.wav");
    music.PlayLoop(MusicPlayer::kBattleCalm);
    EXPECT_TRUE(music.isPlaying()) << "held before it was wanted";
    Place(MusicPlayer::kBattleTense, 2);
    music.PlayLoop(MusicPlayer::kBattleTense);
    EXPECT_TRUE(music.isPlaying()) << "a late piece is read when wanted";
    // Once read, none is read again: with the files gone, the music still goes back and forth.
    std::filesystem::remove_all(assets_ / "Sound");
    for (std::string_view piece : {MusicPlayer::kBattleCalm, MusicPlayer::kBattleTense, MusicPlayer::kBattleCalm}) {
        music.PlayLoop(piece);
        EXPECT_TRUE(music.isPlaying()) << piece;
    }
    music.PlayJingle(MusicPlayer::kVictory);
    EXPECT_TRUE(music.isPlaying());
    // Letting go: a piece no longer held is read from its file again, which is gone.
    music.Hold({});
    music.PlayLoop(MusicPlayer::kBattleTense);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(Music, ALoopWantedBeforeTheDeviceOpensStartsWhenItOpens)
{
    // As in the browser, where the device opens at the player's first touch: the title's theme is
    // wanted before, and heard once the device is there, without being asked for again.
    Place(MusicPlayer::kTitleTheme, 2);
    engine::Audio::Close();
    MusicPlayer& music = MusicPlayer::share();
    music.PlayLoop(MusicPlayer::kTitleTheme);
    runner->Run(30);
    EXPECT_FALSE(music.isPlaying()) << "nothing is heard without a device";
    ASSERT_TRUE(engine::Audio::Open());
    runner->Run(static_cast<int>(MusicPlayer::kRetryUs * 60 / 1'000'000) + 2);
    EXPECT_TRUE(music.isPlaying()) << "the theme starts a quarter of a second after the device opened at the latest";
    EXPECT_EQ(LoggedCount("no sound"), 0);
}

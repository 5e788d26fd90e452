// Replays: a battle recorded with uneven frames and input plays back to the same end state; a replay
// changed in any way that matters does not; files that are not whole replays are refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleControl.h"
#include "game/battle/BattleRunner.h"
#include "game/battle_scene/GameSceneControl.h"
#include "game/battle_scene/menu/ControlsCard.h"
#include "game/replay/BattleReplay.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/SceneBattle.h"

namespace {

using game::BattleReplay;

// Gives each test its own folder and preference store, but no engine: SceneBattle and BattleRunner
// are set up inside the tests. Record() produces the recording that the playback tests start from.
class Replays : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps two test runs of one machine (two checkouts) out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("replay-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        // A process id can come round again, so leftovers of an earlier run under the same name
        // are cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        // Lets go of a store an earlier test may have opened, so that preferences are taken from
        // the new folder.
        engine::PlayerPrefs::Reset();
    }
    void TearDown() override
    {
        engine::PlayerPrefs::Reset();
        std::filesystem::remove_all(folder);
    }

    /// `frames` frames of the battle scene played from the keyboard and the pads' touches, frame lengths
    /// uneven, keys, mouse and touches arriving, recorded as the game records a battle played by hand.
    static BattleReplay Record(int frames)
    {
        // Declared before battle and so destroyed after it, because the recorder writes into this
        // object through a plain pointer.
        BattleReplay replay;
        replay.settings.mapName = "CoreMap-00013-0";
        replay.settings.difficulty = 3;
        replay.settings.seed = 99;
        replay.settings.autoplay = false;
        replay.scene = true;
        replay.screenWidth = 1136;
        replay.screenHeight = 640;
        game::SceneBattle battle(replay.settings, replay.screenWidth, replay.screenHeight, false);
        EXPECT_TRUE(battle.ok());
        engine::SceneObject* recorder = engine::CreateObject("Recorder");
        // Keeps the recorder alive when the battle scene is loaded; without it the recording would
        // end at the scene change.
        engine::DontDestroyOnLoad(recorder);
        recorder->AddComponent<game::ReplayRecorder>()->replay = &replay;
        engine::InputFeed& input = engine::Engine::Current().input();
        // A fixed seed makes the frame lengths repeat from run to run, uneven as they are.
        std::mt19937 random(7);
        const engine::KeyCode moves[] = {engine::KeyCode::UpArrow, engine::KeyCode::LeftArrow,
                                         engine::KeyCode::RightArrow};
        for (int frame = 0; frame < frames && !battle.decided(); ++frame) {
            // Every 40 frames the next direction is pressed and the previous one released. At
            // frame 40 the index is 1, so Left goes down and (1 + 2) % 3 = 0, Up, comes up; one
            // direction is held at a time.
            if (frame % 40 == 0) {
                input.KeyEvent(moves[(frame / 40) % 3], true);
                input.KeyEvent(moves[(frame / 40 + 2) % 3], false);
            }
            // Space changes every 17 frames: down at frame 3, up at 20, down again at 37.
            if (frame % 17 == 3) {
                input.KeyEvent(engine::KeyCode::Space, frame % 34 == 3);
            }
            // The touch begins at frame 5, ends at 28 and begins again at 51. Its position depends
            // on the frame number, so an event played back in the wrong frame also carries the
            // wrong place.
            if (frame % 23 == 5) {
                input.MouseMove({static_cast<float>(frame) * 1.25f, 40.5f});
                input.TouchEvent(0, frame % 46 == 5 ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
                                 {12.75f, static_cast<float>(frame)});
            }
            // Input is fed before the frame that is to see it. The length is in microseconds, so
            // frames last from 8 to 40 ms.
            battle.Frame(std::uniform_int_distribution<int>(8'000, 40'000)(random));
        }
        EXPECT_TRUE(battle.started());
        // Taken after the last recorded frame, while the battle still exists. Playback compares
        // its own end state with this number.
        replay.digest = battle.Digest();
        return replay;
    }

    std::filesystem::path folder;
};

// Goes the whole way from recording through the file to playback. The loaded copy is the one
// played, so anything lost in saving or loading would make the digests differ.
TEST_F(Replays, ARecordedBattlePlaysBackToTheSameStateThroughItsFile)
{
    const BattleReplay recorded = Record(900);
    // Guards against an empty success: a battle that ended after a few frames would match without
    // having tested much.
    ASSERT_GT(recorded.frameCount(), 300); // the battle may end sooner
    EXPECT_GT(recorded.events.size(), 40u);

    const std::string path = (folder / "battle.replay").string();
    ASSERT_TRUE(recorded.Save(path));
    BattleReplay loaded;
    ASSERT_TRUE(BattleReplay::Load(path, loaded));
    EXPECT_EQ(loaded.frameRuns, recorded.frameRuns);
    EXPECT_EQ(loaded.events, recorded.events);
    EXPECT_EQ(loaded.digest, recorded.digest);
    EXPECT_TRUE(loaded.scene);
    EXPECT_EQ(loaded.screenWidth, 1136);

    const game::ReplayResult result = game::ReplayPlayer::Play(loaded);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.matched) << std::hex << result.digest << " against " << recorded.digest;
    EXPECT_EQ(game::ReplayPlayer::PlayFile(path), 0);
}

TEST_F(Replays, ARecordedBattleStartsAsOnAnyDeviceWithoutTheNewPlayersCard)
{
    // The store here is a new player's: the controls card would hold the battle until a key, and a replay
    // on a device that has seen it would start sooner and part from the recording.
    ASSERT_FALSE(game::ControlsCard::Seen());
    game::BattleRunSettings settings;
    settings.mapName = "CoreMap-00000-0";
    settings.seed = 3;
    game::SceneBattle battle(settings, 1136, 640, false);
    ASSERT_TRUE(battle.ok());
    // Frames of 16'667 microseconds are sixtieths of a second, so this runs through the whole
    // start-up time, with 10 more frames as a margin.
    for (int frame = 0; frame < static_cast<int>(game::GameSceneControl::kStartupSeconds * 60) + 10; ++frame) {
        battle.Frame(16'667);
    }
    ASSERT_NE(game::GameSceneControl::share(), nullptr);
    // No open menu means the controls card did not come up, although the store says it has not
    // been seen.
    EXPECT_EQ(game::GameSceneControl::share()->openMenu(), nullptr);
    ASSERT_NE(game::BattleControl::share(), nullptr);
    EXPECT_TRUE(game::BattleControl::share()->isGameStart);
}

TEST_F(Replays, PlaybackStopsWhereTheBattleIsDecidedAndComparesTheStateThere)
{
    // A battle decided at once (no life to play with), recorded up to its outcome, then a long run of
    // frames after it such as a damaged or hostile file may carry: playing back stops at the outcome.
    BattleReplay replay;
    replay.settings.mapName = "CoreMap-00013-0";
    replay.settings.lives = 0;
    {
        // The inner block ends this runner before playback sets up a battle of its own.
        game::BattleRunner runner(replay.settings);
        ASSERT_TRUE(runner.Start());
        // Added once the battle has started, so the recording begins with the first Step.
        engine::CreateObject("Recorder")->AddComponent<game::ReplayRecorder>()->replay = &replay;
        // The limit of 600 frames, ten seconds of play, keeps the loop from running on if no
        // outcome comes.
        for (int frame = 0; frame < 600 && !runner.isOver(); ++frame) {
            runner.Step(1.0 / 60);
        }
        ASSERT_TRUE(runner.isOver());
        replay.digest = runner.Digest();
    }
    // Counted before the extra run is added, since this is where playback is expected to stop.
    const int64_t decidedAt = replay.frameCount();
    // Adds 20'000 frames of a sixtieth of a second, more than five minutes of play after the
    // outcome. If they were played, the frame count below would be far higher.
    replay.frameRuns.push_back({16'667, 20'000});
    const game::ReplayResult result = game::ReplayPlayer::Play(replay);
    EXPECT_EQ(result.outcome.frames, decidedAt);
    EXPECT_TRUE(result.outcome.finished);
    EXPECT_TRUE(result.matched) << std::hex << result.digest << " against " << replay.digest;
}

TEST_F(Replays, AChangedReplayEndsElsewhere)
{
    const BattleReplay recorded = Record(600);
    struct Case {
        const char* change;
        void (*apply)(BattleReplay&);
    };
    // Each case alters one kind of data the battle depends on. Cutting 20 frame runs relies on the
    // recording having more than that, as the unsigned size would wrap otherwise; the uneven
    // lengths of 600 frames provide them.
    const Case cases[] = {
        {"another seed", [](BattleReplay& r) { r.settings.seed += 1; }},
        {"another difficulty", [](BattleReplay& r) { r.settings.difficulty = 0; }},
        {"one frame longer", [](BattleReplay& r) { r.frameRuns[r.frameRuns.size() / 2].lengthUs += 30'000; }},
        {"fewer frames", [](BattleReplay& r) { r.frameRuns.resize(r.frameRuns.size() - 20); }},
        {"no keys",
         [](BattleReplay& r) {
             std::erase_if(r.events, [](const auto& e) { return e.kind == BattleReplay::Event::Kind::Key; });
         }},
        {"played by autoplay", [](BattleReplay& r) { r.scene = false; r.settings.autoplay = true; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the changes do not add up.
        BattleReplay changed = recorded;
        c.apply(changed);
        const game::ReplayResult result = game::ReplayPlayer::Play(changed);
        // The battle must still start; otherwise the mismatch below would come from a failed start
        // and not from a different course.
        EXPECT_TRUE(result.started) << c.change;
        EXPECT_FALSE(result.matched) << c.change;
    }
}

TEST_F(Replays, FilesThatAreNotWholeReplaysAreRefused)
{
    // The smallest sound replay the cases start from: ten frames and one key event in frame 3. It
    // has to be accepted first, so that each refusal below can be put down to the single edit.
    const std::string whole = std::string(BattleReplay::kHeader) +
                              "\nmap CoreMap-00001-0\nseed 5\nrun 16667 10\nkey 3 32 1\ndigest 00ff\nend\n";
    BattleReplay replay;
    std::string error;
    ASSERT_TRUE(BattleReplay::FromText(whole, replay, error)) << error;
    EXPECT_EQ(replay.frameCount(), 10);
    EXPECT_EQ(replay.digest, 0xffu);

    struct Case {
        std::string text;
        const char* reason;
    };
    // Swaps the first occurrence of a text in a copy of whole. The text must occur there: a failed
    // find would make std::string::replace throw.
    const auto replace = [&whole](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Ten frames are numbered 0 to 9, so a key in frame 10 comes after the last one. A key in
    // frame 2 listed after one in frame 3 breaks the order.
    const Case cases[] = {
        {"", "stops before its end"},
        {"another-game 1\n", "not a replay"},
        {replace("end\n", ""), "stops before its end"},
        {whole + "run 1 1\n", "after the end"},
        {replace("CoreMap-00001-0", "../../etc/passwd"), "out of range for map"},
        {replace("seed 5", "seed -5"), "out of range for seed"},
        {replace("key 3 32 1", "key 3 9999 1"), "key event"},
        {replace("key 3 32 1", "key 10 32 1"), "after the last frame"},
        {replace("key 3 32 1", "key 3 32 1\nkey 2 32 0"), "out of order"},
        {replace("run 16667 10", "run 16667 99999999999"), "frame run"},
        {replace("digest 00ff", "digest zz"), "hexadecimal"},
        {replace("seed 5", "speed 5"), "not a line"},
        {replace("seed 5", "seed 5\nkeyboard 1"), "earlier keyboard recorder"},
        {replace("seed 5", "seed 5\nscreen -1 640"), "out of range for screen"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(BattleReplay::FromText(c.text, replay, error)) << c.text;
        // Checks for the reason as part of the message, so a file refused on other grounds than
        // the intended one still fails the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error << " for " << c.text;
    }
}

} // namespace

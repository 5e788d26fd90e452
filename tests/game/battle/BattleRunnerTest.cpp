// Whole battles headless: the same seed plays the same battle, and unattended battles on the stored maps
// end in victory or defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/BattleRunner.h"
#include "tests/support/ScratchDataFolder.h"

namespace {

using game::BattleOutcome;
using game::BattleRunner;
using game::BattleRunSettings;

/// Twenty minutes of play: far beyond any battle a player finishes.
constexpr int64_t kSoakFrameBound = 60 * 60 * 20;

/// The names of the stored maps shipped with the game, in name order.
std::vector<std::string> StoredMapNames()
{
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(engine::Application::assetPath()) / "MapData";
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception. The tests that use the list assert that it is not empty, so missing map
    // data shows up there as a failure.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string stem = entry.path().stem().string();
        // Both conditions are needed: other files may lie in the folder, and a stem ParseMapName
        // refuses could not be used as a map name.
        if (entry.path().extension() == ".json" && BattleRunner::ParseMapName(stem)) {
            names.push_back(stem);
        }
    }
    // Directory order is unspecified. Sorting makes maps.back() and the index k % maps.size() pick
    // the same maps on every machine with the same files.
    std::sort(names.begin(), names.end());
    return names;
}

// The scratch folder's name carries the name of the running test, so two tests of this fixture do
// not share settings or progress.
class BattleRun : public ::testing::Test {
protected:
    ScratchDataFolder dataFolder{"battle-run-test-" +
                                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST(BattleRunName, OnlyStoredMapNamesAreTaken)
{
    struct Case {
        const char* name;
        bool taken;
        int index, level;
    };
    // A taken name is the prefix, five digits, a dash and a level: "CoreMap-00012-3" gives index
    // 12 and level 3. The refused ones include four digits, a missing level, a minus sign in place
    // of a digit, and path parts before or after a good name, which must not lead out of the map
    // folder.
    for (const Case& c : std::initializer_list<Case>{{"CoreMap-00012-3", true, 12, 3},
                                                     {"CoreMap-00000-0", true, 0, 0},
                                                     {"CoreMap-0012-3", false, 0, 0},
                                                     {"CoreMap-00012-", false, 0, 0},
                                                     {"CoreMap-00012-3/../../x", false, 0, 0},
                                                     {"../CoreMap-00012-3", false, 0, 0},
                                                     {"CoreMap--0012-3", false, 0, 0},
                                                     {"", false, 0, 0}}) {
        const auto parsed = BattleRunner::ParseMapName(c.name);
        ASSERT_EQ(parsed.has_value(), c.taken) << c.name;
        if (parsed) {
            EXPECT_EQ(parsed->first, c.index);
            EXPECT_EQ(parsed->second, c.level);
        }
    }
}

TEST_F(BattleRun, UnknownMapIsRefusedNotPlayed)
{
    BattleRunSettings settings;
    settings.mapName = "CoreMap-99999-9";
    BattleRunner runner(settings);
    EXPECT_FALSE(runner.Start());
    // The outcome can be read even after a refused start, and its text must show that no frame was
    // run.
    const BattleOutcome outcome = runner.Outcome();
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(outcome.ToString(), "unfinished frames=0 enemies=0 stars=0 lives=0 base=standing");
}

TEST_F(BattleRun, SameSeedSameInputsSameFrameTimesPlayTheSameBattle)
{
    const std::vector<std::string> maps = StoredMapNames();
    ASSERT_FALSE(maps.empty());
    // Uneven frames, a long one among them, as a busy machine gives.
    const double frameTimes[] = {1.0 / 60, 1.0 / 60, 1.0 / 30, 0.004, 1.0 / 60, 0.05, 1.0 / 120, 1.0 / 60, 0.25};
    // Plays 400 frames and keeps the digest after each one, so a difference can be placed at the
    // frame where it begins. The nine frame times add up to about 0.41 s and repeat, which asks
    // for about 18 s of play in all.
    auto play = [&](uint64_t seed) {
        BattleRunSettings settings;
        settings.mapName = maps.back();
        settings.difficulty = 3;
        settings.seed = seed;
        BattleRunner runner(settings);
        EXPECT_TRUE(runner.Start());
        std::vector<uint64_t> digests;
        for (int frame = 0; frame < 400; ++frame) {
            runner.Step(frameTimes[frame % std::size(frameTimes)]);
            digests.push_back(runner.Digest());
        }
        return digests;
    };
    const std::vector<uint64_t> first = play(11);
    const std::vector<uint64_t> again = play(11);
    const std::vector<uint64_t> other = play(12);
    ASSERT_EQ(first.size(), again.size());
    for (size_t frame = 0; frame < first.size(); ++frame) {
        // Stops at the first differing frame, since later frames would most likely differ as a
        // consequence.
        ASSERT_EQ(first[frame], again[frame]) << "the battles part at frame " << frame;
    }
    // These two checks keep the comparison above from passing emptily: a digest that ignored the
    // seed, or one that stayed the same from frame 10 to the end, would also be equal in both
    // runs.
    EXPECT_NE(first, other) << "the digest does not see the battle";
    EXPECT_NE(first[10], first.back()) << "nothing moved";
}

TEST_F(BattleRun, ACosmeticEffectDoesNotChangeASeededBattle)
{
    // Smoke that keeps drawing random directions for its puffs, all through the battle.
    auto play = [](bool smoke) {
        BattleRunSettings settings;
        settings.mapName = "CoreMap-00013-0";
        settings.difficulty = 3;
        settings.seed = 21;
        BattleRunner runner(settings);
        EXPECT_TRUE(runner.Start());
        if (smoke) {
            // The effect joins the running engine after the battle has started. If its draws came
            // from the battle's own random sequence, the battle's later choices would shift and
            // the digests would differ.
            auto* puffs = engine::CreateObject("Smoke")->AddComponent<engine::ParticleSystem>();
            puffs->loop = true;
            puffs->count = 40;
            puffs->lifetime = 0.05f;
            puffs->Play();
        }
        // Both runs stop by the same rule, after 900 frames or when the battle is over, so equal
        // battles are compared at the same frame.
        for (int frame = 0; frame < 900 && !runner.isOver(); ++frame) {
            runner.Step();
        }
        return runner.Digest();
    };
    EXPECT_EQ(play(true), play(false));
}

TEST_F(BattleRun, AutoplayBattlesOnTheStoredMapsEndAtEveryDifficulty)
{
    const std::vector<std::string> maps = StoredMapNames();
    ASSERT_FALSE(maps.empty());
    constexpr int battlesPerDifficulty = 6; // thirty battles in all
    int victories = 0;
    int defeats = 0;
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        for (int k = 0; k < battlesPerDifficulty; ++k) {
            BattleRunSettings settings;
            // Takes the first six maps in name order, and starts again from the first if there are
            // fewer.
            settings.mapName = maps[static_cast<size_t>(k) % maps.size()];
            settings.difficulty = difficulty;
            // k stays below ten, so no two battles share a seed: difficulty 3 with k = 2 gives
            // 1032.
            settings.seed = static_cast<uint64_t>(1000 + difficulty * 10 + k);
            settings.maxFrames = kSoakFrameBound;
            settings.twoPlayer = k == 0; // one battle in six with both players' tanks on autoplay
            // The runner is a temporary that is destroyed at the end of this statement, so one
            // battle is gone before the next is built.
            const BattleOutcome outcome = BattleRunner(settings).Run();
            // Set after the run because the trace includes the outcome; it is attached to the
            // checks in the rest of this pass.
            SCOPED_TRACE(settings.mapName + " difficulty " + std::to_string(difficulty) + " seed " +
                         std::to_string(settings.seed) + (settings.twoPlayer ? " two players" : "") + ": " +
                         outcome.ToString());
            // A battle that reaches the frame bound undecided ends the whole test here, so the
            // tallies below count finished battles only.
            ASSERT_TRUE(outcome.finished);
            EXPECT_LE(outcome.frames, settings.maxFrames);
            EXPECT_GE(outcome.enemiesDestroyed, 0);
            if (outcome.victory) {
                ++victories;
                EXPECT_GT(outcome.enemiesDestroyed, 0);
            } else {
                ++defeats;
            }
        }
    }
    EXPECT_EQ(victories + defeats, 5 * battlesPerDifficulty);
    // One victory over all difficulties is enough; defeats are counted but not required.
    EXPECT_GT(victories, 0) << "autoplay never cleared a wave: it does not hunt";
    RecordProperty("victories", victories);
    RecordProperty("defeats", defeats);
}

} // namespace

// One seeded autoplay battle on every map of the campaign at normal difficulty: each ends, won or lost,
// well within twenty minutes of play, and the victories of each land are reported for the balance of the
// campaign (one test per land, so the lands run side by side).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleRunner.h"
#include "game/core/MapData.h"
#include "tests/support/ScratchDataFolder.h"

namespace {

constexpr int64_t kFrameBound = 60 * 60 * 20;

class CampaignBattles : public ::testing::TestWithParam<int> {
protected:
    ScratchDataFolder dataFolder{"campaign-battles-" + std::to_string(GetParam())};
};

TEST_P(CampaignBattles, EveryBattleOfTheLandEnds)
{
    const int land = GetParam();
    int victories = 0;
    int64_t longest = 0;
    for (int area = 0; area < 10; ++area) {
        game::BattleRunSettings settings;
        settings.mapName = game::MapData::FileName(land * 10 + area, 0);
        settings.difficulty = 0;
        settings.seed = static_cast<uint64_t>(land * 10 + area + 1);
        settings.maxFrames = kFrameBound;
        game::BattleRunner runner(settings);
        const game::BattleOutcome outcome = runner.Run();
        SCOPED_TRACE(settings.mapName + ": " + outcome.ToString());
        EXPECT_TRUE(outcome.finished);
        EXPECT_LE(outcome.frames, kFrameBound);
        victories += outcome.victory ? 1 : 0;
        longest = std::max(longest, outcome.frames);
    }
    RecordProperty("victories", victories);
    RecordProperty("longest", static_cast<int>(longest));
    std::printf("land %d: %d of 10 autoplay battles won, the longest %lld frames\n", land, victories,
                static_cast<long long>(longest));
}

INSTANTIATE_TEST_SUITE_P(Lands, CampaignBattles, ::testing::Range(0, 14));

} // namespace

/*
 * Runs the battles one after another, each on its own seed and fresh preferences, and divides the
 * victories by the number of battles.
 */
#include "tools/mapgen/AutoplayJudge.h"

#include "engine/platform/PreferenceStore.h"
#include "game/battle/BattleRunner.h"

namespace mapgen {

double AutoplayJudge::VictoryRate(const game::MapData& map, int campaignIndex, int firstSeed, int battles)
{
    int victories = 0;
    for (int k = 0; k < battles; ++k) {
        engine::PlayerPrefs::Reset(); // every battle starts from the game's first-run progress
        game::BattleRunSettings settings;
        settings.mapName = game::MapData::FileName(campaignIndex, 0);
        settings.seed = static_cast<uint64_t>(firstSeed + k);
        settings.maxFrames = 60 * 60 * 20;
        game::BattleRunner runner(settings);
        // A map that cannot start gives 0 at once, dropping victories already counted.
        if (!runner.Start(map, campaignIndex, 0)) {
            return 0;
        }
        while (!runner.isOver() && runner.Outcome().frames < settings.maxFrames) {
            runner.Step();
        }
        victories += runner.Outcome().victory ? 1 : 0;
    }
    engine::PlayerPrefs::Reset();
    // The cast keeps the fraction: 36 victories in 48 battles give 0.75.
    return static_cast<double>(victories) / battles;
}

} // namespace mapgen

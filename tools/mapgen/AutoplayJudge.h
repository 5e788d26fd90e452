#pragma once
// Plays a handful of seeded autoplay battles on a candidate map at normal difficulty and tells how many the
// players win, so the generator can keep the candidate whose balance suits its place in the campaign.
#include "game/core/MapData.h"

namespace mapgen {

class AutoplayJudge {
public:
    /// Battles per candidate: enough to tell an easy map from a hard one, few enough for 140 maps.
    static constexpr int kBattles = 36;
    /// Seeds of the judge's battles start here, apart from the seeds the campaign's own test plays.
    static constexpr int kFirstSeed = 9001;

    /// The share of the battles won on `map` played as campaign index `campaignIndex`, level 0.
    static double VictoryRate(const game::MapData& map, int campaignIndex);
};

} // namespace mapgen

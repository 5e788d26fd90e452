#pragma once
// Plays seeded autoplay battles on a candidate map at normal difficulty and tells how many the players
// win, so the generator can keep the candidate whose balance suits its place in the campaign.
#include "game/core/MapData.h"

namespace mapgen {

class AutoplayJudge {
public:
    /// Battles per candidate in the search: enough to tell an easy map from a hard one, few enough for
    /// the dozens of candidates a map may have.
    static constexpr int kBattles = 48;
    /// Seeds of the search's battles start here, apart from the seeds the campaign's own test plays.
    static constexpr int kFirstSeed = 9001;
    /// The few candidates nearest the aim are played again on seeds the search never saw: keeping the
    /// best of many draws keeps the luckiest too, and only fresh battles tell what the map is worth.
    static constexpr int kFreshBattles = 120;
    static constexpr int kFreshSeed = 20001;

    /// The share of `battles` battles from seed `firstSeed` on that the players win on `map`, played as
    /// campaign index `campaignIndex`, level 0.
    static double VictoryRate(const game::MapData& map, int campaignIndex, int firstSeed = kFirstSeed,
                              int battles = kBattles);
};

} // namespace mapgen

#pragma once
// What every map of the campaign must hold beyond being a battle map: the board a battle is laid out for,
// spawn blocks a tank can appear on, and a way from every enemy spawn to the base and to the players.
#include <string>
#include <vector>

#include "game/core/Location.h"
#include "game/core/MapData.h"

namespace mapexchange {

class CampaignRules {
public:
    static constexpr int kBoardSize = 26;

    /// Every reason the map breaks the rules, in a fixed order; empty for a sound campaign map.
    static std::vector<std::string> Faults(const game::MapData& map);

    /// Whether a 2 x 2 tank may stand with its lower-left cell at (x, y): on the board, on floor it can
    /// drive over; bricks and hard blocks do not stop it (bullets clear them), sea, lava and the base do.
    static bool CanStand(const game::MapData& map, int x, int y);
    /// The blocks a tank reaches from `from`, one cell a step, as a board-sized mask ([y * size + x]).
    static std::vector<bool> Reach(const game::MapData& map, game::GameDefine::Location from);
    /// Whether a block lies next to the ring of cells around the base (touches the ring or the cells
    /// just outside it) without standing on the base.
    static bool NextToBaseRing(const game::MapData& map, int x, int y);
    /// Whether one of the base's two columns lies bare of ground elements from the enemy spawn straight
    /// above the base down to the base's ring: a tank appearing there shoots the base through at once.
    static bool OpenLaneToBase(const game::MapData& map);

private:
    static void CheckSpawns(const game::MapData& map, std::vector<std::string>& faults);
    static void CheckOverlaps(const game::MapData& map, std::vector<std::string>& faults);
    static void CheckPaths(const game::MapData& map, std::vector<std::string>& faults);
    static void CheckBaseLane(const game::MapData& map, std::vector<std::string>& faults);
};

} // namespace mapexchange

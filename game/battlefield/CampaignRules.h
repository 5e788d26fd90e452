#pragma once
// What every map of the campaign must hold beyond being a battle map: the board a battle is laid out for,
// spawn blocks a tank can appear on, and a way from every enemy spawn to the base and to the players.
// The campaign's tools and the construction scene check maps with the same rules.
#include <string>
#include <vector>

#include "game/core/Location.h"
#include "game/core/MapData.h"

namespace game {

/// One broken rule, with the slots and the cell it is about so that a screen can point at it.
struct CampaignFault {
    enum class Kind {
        Unplayable,     ///< a battle refuses the record; `detail` says why
        BoardSize,      ///< `detail` holds the board size
        SpawnFloor,     ///< `slot` stands on floor a tank cannot drive on at `cell`
        SpawnBlocked,   ///< `slot` has a ground element at `cell`
        Overlap,        ///< `slot` overlaps `other`
        NoWayToBase,    ///< enemy spawn `slot` has no way to the star base
        NoWayToPlayer,  ///< enemy spawn `slot` has no way to player spawn `other`
        OpenLane,       ///< an enemy spawn fires straight down an open lane at the base
    };
    Kind kind = Kind::Unplayable;
    int slot = -1;
    int other = -1;
    GameDefine::Location cell{};
    std::string detail;

    /// The fault in words, as the tools print it.
    std::string ToString() const;
    /// "the main tank's spawn" ... "the star base" for a slot of MapData::others.
    static const char* SlotName(int slot);
};

class CampaignRules {
public:
    static constexpr int kBoardSize = 26;

    /// Every broken rule, in a fixed order; empty for a sound campaign map.
    static std::vector<CampaignFault> FindFaults(const MapData& map);
    /// The same in words.
    static std::vector<std::string> Faults(const MapData& map);

    /// Whether a 2 x 2 tank may stand with its lower-left cell at (x, y): on the board, on floor it can
    /// drive over; bricks and hard blocks do not stop it (bullets clear them), sea, lava and the base do.
    static bool CanStand(const MapData& map, int x, int y);
    /// The blocks a tank reaches from `from`, one cell a step, as a board-sized mask ([y * size + x]).
    static std::vector<bool> Reach(const MapData& map, GameDefine::Location from);
    /// Whether a block lies next to the ring of cells around the base (touches the ring or the cells
    /// just outside it) without standing on the base.
    static bool NextToBaseRing(const MapData& map, int x, int y);
    /// Whether one of the base's two columns lies bare of ground elements from the enemy spawn straight
    /// above the base down to the base's ring: a tank appearing there shoots the base through at once.
    static bool OpenLaneToBase(const MapData& map);

private:
    static void CheckSpawns(const MapData& map, std::vector<CampaignFault>& faults);
    static void CheckOverlaps(const MapData& map, std::vector<CampaignFault>& faults);
    static void CheckPaths(const MapData& map, std::vector<CampaignFault>& faults);
    static void CheckBaseLane(const MapData& map, std::vector<CampaignFault>& faults);
};

} // namespace game

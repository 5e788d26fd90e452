/*
 * Checks a map against the campaign's rules and lists what breaks them. FindFaults first asks the
 * map itself and stops if it is unplayable; otherwise it runs the checks on spawns, overlaps,
 * paths and the base lane, which append to one shared list. The path check floods the board from
 * each enemy spawn with Reach, which relies on CanStand for where a tank block fits. Tanks, spawns
 * and the base are 2 x 2 blocks named by their lower-left cell.
 */
#include "game/battlefield/CampaignRules.h"

#include <array>
#include <deque>

#include "game/battlefield/MapDisplay.h"
#include "game/core/MapCore.h"

namespace game {

using GameDefine::Location;

namespace {

// Indexed by slot, so the order must follow the slots of MapData::others.
constexpr std::array<const char*, MapData::kSlotCount> kSlotNames{
    "the main tank's spawn", "the second tank's spawn", "enemy spawn 1", "enemy spawn 2", "enemy spawn 3",
    "the star base"};

// The eagle ground is refused by its code, whatever speed FloorSpeed gives for it.
bool FloorCarriesTanks(int floorCode)
{
    return floorCode != MapCore::ELEMENT_GROUND_EAGLE && MapDisplay::FloorSpeed(floorCode) > 0;
}

} // namespace

const char* CampaignFault::SlotName(int slot)
{
    // A slot out of range, such as the -1 a fault starts with, gets a neutral name instead of
    // reading past the table.
    return slot >= 0 && slot < MapData::kSlotCount ? kSlotNames[static_cast<std::size_t>(slot)] : "a slot";
}

// Reads only the fields that belong to the kind, so whoever makes a fault must fill those; the
// others may keep their defaults.
std::string CampaignFault::ToString() const
{
    switch (kind) {
    case Kind::Unplayable:
        return "a battle refuses it: " + detail;
    case Kind::BoardSize:
        return "the board is " + detail + " cells, not " + std::to_string(CampaignRules::kBoardSize);
    case Kind::SpawnFloor:
        return std::string(SlotName(slot)) + " stands on floor a tank cannot drive on at " + cell.ToString();
    case Kind::SpawnBlocked:
        return std::string(SlotName(slot)) + " is blocked at " + cell.ToString();
    case Kind::Overlap:
        return std::string(SlotName(slot)) + " overlaps " + SlotName(other);
    case Kind::NoWayToBase:
        return std::string(SlotName(slot)) + " has no way to the star base";
    case Kind::NoWayToPlayer:
        return std::string(SlotName(slot)) + " has no way to " + SlotName(other);
    case Kind::OpenLane:
        return "an enemy spawn fires straight down an open lane at the star base";
    }
    return detail;
}

std::vector<CampaignFault> CampaignRules::FindFaults(const MapData& map)
{
    std::vector<CampaignFault> faults;
    if (std::string fault = map.FindFault(); !fault.empty()) {
        faults.push_back({.kind = CampaignFault::Kind::Unplayable, .detail = std::move(fault)});
        return faults; // the checks below read the layers and the locations
    }
    // A wrong size does not end the search: the checks below go by the map's own boardSize, so
    // their faults are listed as well.
    if (map.boardSize != kBoardSize) {
        faults.push_back({.kind = CampaignFault::Kind::BoardSize, .detail = std::to_string(map.boardSize)});
    }
    CheckSpawns(map, faults);
    CheckOverlaps(map, faults);
    CheckPaths(map, faults);
    CheckBaseLane(map, faults);
    return faults;
}

std::vector<std::string> CampaignRules::Faults(const MapData& map)
{
    std::vector<std::string> words;
    for (const CampaignFault& fault : FindFaults(map)) {
        words.push_back(fault.ToString());
    }
    return words;
}

bool CampaignRules::CanStand(const MapData& map, int x, int y)
{
    // The block reaches one cell right and up, so on a board of 26 the last lower-left cell is 24.
    // This test comes before the floor is read, which lets callers pass cells off the board.
    if (x < 0 || y < 0 || x > map.boardSize - 2 || y > map.boardSize - 2) {
        return false;
    }
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            if (!FloorCarriesTanks(map.CodeAt(map.underGround, x + dx, y + dy))) {
                return false;
            }
        }
    }
    // The base's own cells are closed to tanks whatever their floor says.
    const Location base = map.others[MapData::kStarBaseSlot];
    // Two blocks share a cell when they overlap on both axes. With the base at (12, 0), x from 11
    // to 13 with y up to 1 is refused, while x = 10 or x = 14 just clears it.
    return !(x + 1 >= base.x && x <= base.x + 1 && y + 1 >= base.y && y <= base.y + 1);
}

// A breadth-first flood over block positions: a marked cell means a tank can have its lower-left
// cell there, not that it merely covers the cell. If the start itself cannot be stood on, the mask
// comes back all false.
std::vector<bool> CampaignRules::Reach(const MapData& map, Location from)
{
    const int size = map.boardSize;
    std::vector<bool> reached(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), false);
    if (!CanStand(map, from.x, from.y)) {
        return reached;
    }
    std::deque<Location> open{from};
    reached[static_cast<std::size_t>(from.y * size + from.x)] = true;
    constexpr std::array<Location, 4> kSteps{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
    while (!open.empty()) {
        const Location at = open.front();
        open.pop_front();
        for (const Location step : kSteps) {
            const Location next{at.x + step.x, at.y + step.y};
            // CanStand has to come first, as it turns away cells off the board before they are
            // used as an index.
            if (!CanStand(map, next.x, next.y) || reached[static_cast<std::size_t>(next.y * size + next.x)]) {
                continue;
            }
            // Marked when queued, not when taken out, so no cell enters the queue twice and the
            // loop ends.
            reached[static_cast<std::size_t>(next.y * size + next.x)] = true;
            open.push_back(next);
        }
    }
    return reached;
}

bool CampaignRules::NextToBaseRing(const MapData& map, int x, int y)
{
    // The ring spans the base block widened by one cell; a block touching the band one cell further out
    // lies next to it.
    const Location base = map.others[MapData::kStarBaseSlot];
    // With the base at (12, 0) this takes x from 9 to 15 and y up to 3. Blocks on the ring itself
    // pass too; those on the base are turned down by CanStand.
    const bool touches = x + 1 >= base.x - 2 && x <= base.x + 3 && y + 1 >= base.y - 2 && y <= base.y + 3;
    return touches && CanStand(map, x, y);
}

bool CampaignRules::OpenLaneToBase(const MapData& map)
{
    const Location base = map.others[MapData::kStarBaseSlot];
    for (int enemy = MapData::kFirstEnemySlot; enemy < MapData::kStarBaseSlot; ++enemy) {
        const Location spawn = map.others[static_cast<std::size_t>(enemy)];
        // Only a spawn over the base's columns fires down on it the moment it appears.
        if (spawn.x > base.x + 1 || spawn.x + 1 < base.x || spawn.y <= base.y + 2) {
            continue;
        }
        // Both columns of the base are tried, and one bare column is enough. A single ground
        // element of whatever kind covers a column; for a spawn at y = 24 over a base at y = 0,
        // rows 3 to 23 are searched.
        for (int x = base.x; x <= base.x + 1; ++x) {
            bool covered = false;
            for (int y = base.y + 3; y < spawn.y && !covered; ++y) {
                covered = map.CodeAt(map.ground, x, y) != MapCore::ELEMENT_EMPTY;
            }
            if (!covered) {
                return true;
            }
        }
    }
    return false;
}

// Stops before the star base, whose floor and ground are not checked here. Each cell is reported
// by itself and may break both rules, so one spawn can add up to eight faults.
void CampaignRules::CheckSpawns(const MapData& map, std::vector<CampaignFault>& faults)
{
    for (int slot = 0; slot < MapData::kStarBaseSlot; ++slot) {
        const Location at = map.others[static_cast<std::size_t>(slot)];
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                const Location cell{at.x + dx, at.y + dy};
                if (!FloorCarriesTanks(map.CodeAt(map.underGround, cell.x, cell.y))) {
                    faults.push_back({.kind = CampaignFault::Kind::SpawnFloor, .slot = slot, .cell = cell});
                }
                if (map.CodeAt(map.ground, cell.x, cell.y) != MapCore::ELEMENT_EMPTY) {
                    faults.push_back({.kind = CampaignFault::Kind::SpawnBlocked, .slot = slot, .cell = cell});
                }
            }
        }
    }
}

void CampaignRules::CheckOverlaps(const MapData& map, std::vector<CampaignFault>& faults)
{
    for (int a = 0; a < MapData::kSlotCount; ++a) {
        for (int b = a + 1; b < MapData::kSlotCount; ++b) {
            const Location p = map.others[static_cast<std::size_t>(a)];
            const Location q = map.others[static_cast<std::size_t>(b)];
            // Blocks overlap when they lie less than 2 apart on both axes: (4, 0) and (5, 1) do,
            // (4, 0) and (6, 0) only touch. As b starts after a, each pair is reported once.
            if (p.x - q.x < 2 && q.x - p.x < 2 && p.y - q.y < 2 && q.y - p.y < 2) {
                faults.push_back({.kind = CampaignFault::Kind::Overlap, .slot = a, .other = b, .cell = p});
            }
        }
    }
}

// Adds one fault at most, placed at the base; it does not tell which spawn has the open lane.
void CampaignRules::CheckBaseLane(const MapData& map, std::vector<CampaignFault>& faults)
{
    if (OpenLaneToBase(map)) {
        faults.push_back({.kind = CampaignFault::Kind::OpenLane, .slot = MapData::kStarBaseSlot,
                          .cell = map.others[MapData::kStarBaseSlot]});
    }
}

// One flood for each enemy spawn answers for the base and both players. A spawn that cannot be
// stood on reaches nothing and so gets all three faults, besides those CheckSpawns gives it.
void CampaignRules::CheckPaths(const MapData& map, std::vector<CampaignFault>& faults)
{
    const int size = map.boardSize;
    for (int enemy = MapData::kFirstEnemySlot; enemy < MapData::kStarBaseSlot; ++enemy) {
        const Location from = map.others[static_cast<std::size_t>(enemy)];
        const std::vector<bool> reached = Reach(map, from);
        bool base = false;
        // Looks for one reached block beside the base and stops at the first. The last row and
        // column are left out, since no block has its lower-left cell there.
        for (int y = 0; y < size - 1 && !base; ++y) {
            for (int x = 0; x < size - 1 && !base; ++x) {
                base = reached[static_cast<std::size_t>(y * size + x)] && NextToBaseRing(map, x, y);
            }
        }
        if (!base) {
            faults.push_back({.kind = CampaignFault::Kind::NoWayToBase, .slot = enemy, .cell = from});
        }
        for (int player = MapData::kMainTankSlot; player <= MapData::kSecondTankSlot; ++player) {
            const Location at = map.others[static_cast<std::size_t>(player)];
            // The tank must be able to stand exactly on the player's spawn block; reaching a cell
            // beside it does not count.
            if (!reached[static_cast<std::size_t>(at.y * size + at.x)]) {
                faults.push_back({.kind = CampaignFault::Kind::NoWayToPlayer, .slot = enemy, .other = player, .cell = from});
            }
        }
    }
}

} // namespace game

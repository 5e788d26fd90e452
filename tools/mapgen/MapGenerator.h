#pragma once
// Lays out the campaign's maps from hand-written patterns: a wall plan drawn on the board's 13 x 13 blocks
// and mirrored left to right, the land's floors (rivers, ponds, snowfields, dunes, roads, lava), its cover
// (foliage, fog, smoke), and the fixed frame every map shares: the star base bottom centre behind its brick
// ring, the players' spawn blocks beside it and the three enemy spawns along the top (in the first hour,
// in the top corners). Each map has a seed of its own, so the same campaign comes out every time.
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "game/core/MapData.h"
#include "tools/mapgen/LandTheme.h"

namespace mapgen {

class MapGenerator {
public:
    static constexpr int kCells = 26;
    static constexpr int kBlocks = kCells / 2;
    static constexpr int kPatterns = 12;

    MapGenerator(int land, int area);

    /// The land's walk through the patterns puts this one at this area.
    int basePattern() const { return (area * 5 + land * 7) % kPatterns; }
    /// Walls of maps already in the campaign (their ground layers): no two maps may share them.
    using WallSet = std::set<std::vector<int>>;

    /// The map of this land and area in `pattern`: the first attempt from `firstAttempt` on that keeps
    /// the campaign's rules and whose walls are none of `taken` (a later attempt only changes the seed).
    /// `attempt` tells which one it was, -1 when none of 200 did.
    game::MapData Make(int pattern, int firstAttempt, int& attempt, const WallSet& taken = {});
    /// The first maps of the first land, where a new player learns the game: walls close round the base,
    /// no lane of fire open onto it.
    bool isFirstHour() const { return land == 0 && area < 3; }
    /// One attempt, rules unchecked.
    game::MapData Generate(uint32_t seed, int pattern);
    /// The seed of an attempt: fixed per land and area.
    uint32_t SeedOf(int attempt) const;
    /// The pattern of this name ("cross"), or -1.
    static int PatternNamed(std::string_view name);
    /// "land 2 River Crossing, area 3, pattern cross, seed 123"
    std::string Describe() const;

    // The fixed frame
    static constexpr game::GameDefine::Location kMainSpawn{8, 0};
    static constexpr game::GameDefine::Location kSecondSpawn{16, 0};
    static constexpr std::array<game::GameDefine::Location, 3> kEnemySpawns{{{0, 24}, {12, 24}, {24, 24}}};
    /// The first hour's enemies enter at the top corners only: none appears over the base, whose lane
    /// of fire the first maps' walls can only half close. (The lesson wave, 300 battles: won 85 % with
    /// a spawn over the base, 97 % with the same walls and the spawns in the corners.)
    static constexpr std::array<game::GameDefine::Location, 3> kFirstHourSpawns{{{0, 24}, {22, 24}, {24, 24}}};
    /// The enemy spawns of this map.
    const std::array<game::GameDefine::Location, 3>& EnemySpawns() const
    {
        return isFirstHour() ? kFirstHourSpawns : kEnemySpawns;
    }
    static constexpr game::GameDefine::Location kBase{12, 1};

private:
    /// Marks of the wall plan, per block.
    enum Mark : uint8_t { kOpen = 0, kWall, kAccent, kLowHalf, kLeftHalf, kKeep };

    // The wall plan
    void Plan();
    void PlanPillars();
    void PlanLongWalls();
    void PlanRooms();
    void PlanCross();
    void PlanStairs();
    void PlanMaze();
    void PlanIslands();
    void PlanFortress();
    void PlanZigzag();
    void PlanChecker();
    void PlanLanes();
    void PlanBunkers();
    void PlanFirstHour();
    void Mark2(int bx, int by, Mark mark);
    void Box(int bx0, int by0, int bx1, int by1, Mark mark);

    // Terrain of the land
    void Floors();
    void River(int floorCode);
    void Ponds(int floorCode, int count);
    void Snowfield();
    void Dunes();
    void Roads();
    void Cover();
    void BuildWalls();
    void EnsureAccent();
    void Frame();
    /// The first hour's walls round the base and over the players' spawns.
    void ShelterBase();
    /// The first hour's streets: road on the open floor of the board's lower half.
    void Streets();

    // Cells
    void SetCell(std::vector<int>& layer, int x, int y, int code);
    int Cell(const std::vector<int>& layer, int x, int y) const;
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
    int Range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    int AccentCode();
    bool Uses(unsigned terrain) const { return (theme.uses & terrain) != 0; }
    bool Stars(unsigned terrain) const { return (theme.introduces & terrain) != 0; }

    int land;
    int area;
    const LandTheme& theme;
    int pattern = 0;
    bool starPlaced = false;
    uint32_t seed = 0;
    std::mt19937 rng;
    std::array<std::array<uint8_t, kBlocks>, kBlocks> plan{}; ///< [bx][by]
    game::MapData map;
};

} // namespace mapgen

#include "tools/mapgen/MapGenerator.h"

#include <algorithm>
#include <cmath>

#include "game/core/MapCore.h"
#include "game/battlefield/CampaignRules.h"

namespace mapgen {

using game::MapCore;
using game::MapData;
using game::GameDefine::Location;

namespace {

// Indexed by the pattern number, so the order has to match the cases of Plan.
constexpr std::array<const char*, MapGenerator::kPatterns> kPatternNames{
    "pillars", "long walls", "rooms", "cross", "stairs", "maze",
    "islands", "fortress", "zigzag", "checker", "lanes", "bunkers"};

// The last block index, which turns a column into its mirror image: with 13 blocks a side, column
// 2 pairs with 10, and the middle column 6 with itself.
constexpr int kMirror = MapGenerator::kBlocks - 1;

} // namespace

// Only the theme lookup clamps the land. A land of 20 gets the theme of the last entry, while
// SeedOf and AccentCode go on using 20.
MapGenerator::MapGenerator(int land_, int area_)
    : land(land_), area(area_), theme(kLands[static_cast<std::size_t>(std::clamp(land_, 0, 13))])
{
    // Every land walks through the patterns in its own order, so neighbouring lands never repeat a map.
    pattern = basePattern();
}

uint32_t MapGenerator::SeedOf(int attempt) const
{
    // Unsigned arithmetic wraps without harm here. Land 2, area 3, attempt 0 gives 2030 * 7919 +
    // 17 = 16,075,587, and each further attempt adds 104,729, so a map can be made again from
    // land, area, attempt and pattern.
    return static_cast<uint32_t>(1000 * land + 10 * area) * 7919u + static_cast<uint32_t>(attempt) * 104729u + 17u;
}

int MapGenerator::PatternNamed(std::string_view name)
{
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        if (name == kPatternNames[static_cast<std::size_t>(pattern)]) {
            return pattern;
        }
    }
    return -1;
}

// Pattern and seed are those of the latest Generate, so after Make this describes the last attempt
// tried.
std::string MapGenerator::Describe() const
{
    return "land " + std::to_string(land) + " " + std::string(theme.name) + ", area " + std::to_string(area) +
           ", pattern " + kPatternNames[static_cast<std::size_t>(pattern)] + ", seed " + std::to_string(seed);
}

MapData MapGenerator::Make(int pattern_, int firstAttempt, int& attempt, const WallSet& taken)
{
    for (attempt = firstAttempt; attempt < firstAttempt + 200; ++attempt) {
        MapData candidate = Generate(SeedOf(attempt), pattern_);
        if (game::CampaignRules::Faults(candidate).empty() && !taken.contains(candidate.ground)) {
            return candidate;
        }
    }
    attempt = -1;
    return map;
}

MapData MapGenerator::Generate(uint32_t seed_, int pattern_)
{
    seed = seed_;
    pattern = ((pattern_ % kPatterns) + kPatterns) % kPatterns;
    rng.seed(seed);
    map = MapData(kCells);
    for (auto& column : plan) {
        column.fill(kOpen);
    }
    // Blocks the frame needs: enemy spawns and the way out of them, the players' spawns, the base.
    for (const Location spawn : EnemySpawns()) {
        // Kept on both halves, so the walls round a spawn stay mirrored when the spawns are not.
        for (const int bx : {spawn.x / 2, kMirror - spawn.x / 2}) {
            plan[static_cast<std::size_t>(bx)][12] = kKeep;
            plan[static_cast<std::size_t>(bx)][11] = kKeep;
        }
    }
    for (int bx = 4; bx <= 8; ++bx) {
        plan[static_cast<std::size_t>(bx)][0] = kKeep;
        plan[static_cast<std::size_t>(bx)][1] = kKeep;
    }
    Floors();
    Plan();
    BuildWalls();
    Cover();
    Frame();
    return map;
}

// The wall plan ------------------------------------------------------------------------------------

void MapGenerator::Mark2(int bx, int by, Mark mark)
{
    // Marks off the board are dropped, so patterns can place neighbours of a block without
    // checking the edge.
    if (bx < 0 || by < 0 || bx >= kBlocks || by >= kBlocks) {
        return;
    }
    // Writes the block and its mirror image, which is why the patterns only deal with columns 0 to
    // 6. A later mark replaces an earlier one, kOpen included, so doors can be cut into finished
    // walls; kKeep alone resists.
    for (int x : {bx, kMirror - bx}) {
        uint8_t& cell = plan[static_cast<std::size_t>(x)][static_cast<std::size_t>(by)];
        if (cell != kKeep) {
            cell = mark;
        }
    }
}

// Draws just the outline and leaves the inside as it was. Box(1, 3, 3, 5, kWall) rings block (2,
// 4) with eight walls, and Mark2 repeats the ring in columns 9 to 11.
void MapGenerator::Box(int bx0, int by0, int bx1, int by1, Mark mark)
{
    for (int bx = bx0; bx <= bx1; ++bx) {
        Mark2(bx, by0, mark);
        Mark2(bx, by1, mark);
    }
    for (int by = by0; by <= by1; ++by) {
        Mark2(bx0, by, mark);
        Mark2(bx1, by, mark);
    }
}

void MapGenerator::Plan()
{
    switch (pattern) {
    case 0: PlanPillars(); break;
    case 1: PlanLongWalls(); break;
    case 2: PlanRooms(); break;
    case 3: PlanCross(); break;
    case 4: PlanStairs(); break;
    case 5: PlanMaze(); break;
    case 6: PlanIslands(); break;
    case 7: PlanFortress(); break;
    case 8: PlanZigzag(); break;
    case 9: PlanChecker(); break;
    case 10: PlanLanes(); break;
    default: PlanBunkers(); break;
    }
    // A few guard walls before the base, more in later areas.
    if (Chance(0.5 + 0.04 * area)) {
        Mark2(3, 2, Chance(0.5) ? kLowHalf : kWall);
    }
    if (area >= 4 && Chance(0.5)) {
        Mark2(6, 4, kAccent);
    }
    if (isFirstHour()) {
        PlanFirstHour();
    }
}

void MapGenerator::PlanFirstHour()
{
    // A wall of bricks just over the base's own ring, the players' way out to the sides: no lane of fire
    // from above reaches the base, and an enemy has to shoot through two walls before it, which gives a
    // new player time to turn round. (Half walls across the middle of the board, closing the lanes down
    // from the enemy spawns, were tried too: the autoplay then won fewer of these battles, not more.)
    for (int bx = 4; bx <= 6; ++bx) {
        Mark2(bx, 2, kWall);
    }
    Mark2(3, 2, kLowHalf);
}

void MapGenerator::PlanPillars()
{
    const int step = Chance(0.5) ? 2 : 3;
    const int first = Range(0, 1);
    // Step 2 from row 3 gives rows 3, 5, 7 and 9; step 3 from row 4 gives 4, 7 and 10. Odd columns
    // with free ones between them leave lanes down the board.
    for (int by = 3 + first; by <= 10; by += step) {
        for (int bx = 1; bx <= 5; bx += 2) {
            if (Chance(0.65 + 0.03 * area)) {
                // Later lands get more of the hard blocks: the chance is 0.15 in land 0 and 0.45
                // in land 10.
                Mark2(bx, by, Chance(0.15 + 0.03 * land) ? kAccent : kWall);
            }
        }
    }
    Mark2(6, 7, kAccent);
}

void MapGenerator::PlanLongWalls()
{
    const int shift = Range(0, 1);
    for (int row : {3 + shift, 6 + shift, 9 + shift}) {
        // Each row keeps one opening per half, at a column of its own, so the ways through are
        // staggered. The middle column is a further way unless an accent closes it below.
        const int gap = Range(1, 4);
        for (int bx = 0; bx <= 5; ++bx) {
            if (bx != gap) {
                // Shift 0 gives full walls in rows 3 and 9 and a half-height one in row 6; shift 1
                // gives half-height ones in rows 4 and 10 and a full one in row 7.
                Mark2(bx, row, row % 2 == 0 ? kLowHalf : kWall);
            }
        }
        if (Chance(0.5)) {
            Mark2(6, row, kAccent);
        }
    }
}

void MapGenerator::PlanRooms()
{
    const int top = Range(7, 8);
    // The box goes first, as the doors are made by opening blocks of its finished outline.
    Box(1, top, 3, top + 2, kWall);
    Mark2(2, top, kOpen);             // door to the south
    Mark2(3, top + 1, kOpen);         // door to the middle
    Mark2(2, top + 1, Chance(0.5) ? kAccent : kOpen);
    Box(1, 3, 3, 5, kWall);
    Mark2(3, 4, kOpen);
    // The outer door is either the room's upper corner, row 5, or the middle of its side, row 4.
    Mark2(1, 5 - Range(0, 1), kOpen);
    if (Chance(0.6)) {
        Mark2(6, 6, kAccent);
        Mark2(6, 9, kWall);
    }
}

void MapGenerator::PlanCross()
{
    // The upright of the cross stands in the middle column with a passage at row 6; the arms in
    // row 7 have theirs at column 3 and its mirror. The crossing at (6, 7) is first a wall and
    // then replaced by an accent.
    for (int by = 4; by <= 9; ++by) {
        if (by != 6) {
            Mark2(6, by, kWall);
        }
    }
    for (int bx = 2; bx <= 5; ++bx) {
        if (bx != 3) {
            Mark2(bx, 7, kLowHalf);
        }
    }
    Mark2(6, 7, kAccent);
    Mark2(1, 10, kWall);
    Mark2(2, 10, kWall);
    Mark2(1, 9, kWall);
    Mark2(1, 3, kWall);
    Mark2(2, 3, Chance(0.5) ? kAccent : kWall);
    Mark2(1, 4, kWall);
}

void MapGenerator::PlanStairs()
{
    const int start = Range(9, 10);
    for (int i = 0; i <= 4; ++i) {
        // From start 9 the flight runs (1, 9), (2, 8), (3, 7), (4, 6), (5, 5), with the accent on
        // the third step. Mirrored, the two flights come down towards the middle.
        Mark2(i + 1, start - i, i == 2 ? kAccent : kWall);
    }
    for (int i = 0; i <= 2; ++i) {
        Mark2(i, 4 + i, kWall);
    }
    Mark2(6, 9, kWall);
    Mark2(6, 5, Chance(0.5) ? kAccent : kWall);
}

void MapGenerator::PlanMaze()
{
    // Horizontal pieces are two blocks long and fill columns 0-1, 2-3 or 4-5 of the odd rows; the
    // second pass then sets uprights in columns 2, 4 and 6 and may turn a wall into the same wall
    // again.
    for (int by = 3; by <= 9; by += 2) {
        for (int bx = 0; bx <= 4; bx += 2) {
            if (Chance(0.5)) {
                Mark2(bx, by, kWall);
                Mark2(bx + 1, by, kWall);
            }
        }
    }
    for (int by = 3; by <= 10; ++by) {
        for (int bx = 2; bx <= 6; bx += 2) {
            if (Chance(0.3)) {
                Mark2(bx, by, by % 2 == 0 ? kLeftHalf : kWall);
            }
        }
    }
    Mark2(Range(1, 4), Range(4, 8), kAccent);
}

void MapGenerator::PlanIslands()
{
    // Three islands in area 0, four from area 3, five from area 6. They may overlap; the later
    // one's marks win, so an accent can end up as a plain wall.
    const int count = 3 + area / 3;
    for (int i = 0; i < count; ++i) {
        const int cx = Range(1, 5);
        const int cy = Range(3, 9);
        Mark2(cx, cy, kAccent);
        Mark2(cx - 1, cy, kWall);
        Mark2(cx + 1, cy, kWall);
        Mark2(cx, cy - 1, kLowHalf);
        Mark2(cx, cy + 1, kWall);
    }
}

void MapGenerator::PlanFortress()
{
    const int bottom = Range(4, 5);
    // The right side of the box is the middle column itself, so both halves share it as a dividing
    // wall. Once the north and south gates are opened, three blocks of that wall remain between
    // the two halls.
    Box(3, bottom, 6, bottom + 4, kWall);
    Mark2(3, bottom + 2, kOpen); // gates west and east
    Mark2(6, bottom + 4, kOpen); // gate north
    Mark2(6, bottom, kOpen);     // gate south
    Mark2(5, bottom + 2, kAccent);
    Mark2(1, 10, kWall);
    Mark2(1, 3, Chance(0.5) ? kAccent : kWall);
}

void MapGenerator::PlanZigzag()
{
    for (int row : {3, 7}) {
        const int lift = Range(0, 1);
        for (int bx = 0; bx <= 6; ++bx) {
            if (bx == 2 + lift) {
                continue;
            }
            // Neighbouring columns alternate between two rows. With lift 0 and row 3, columns 0
            // and 1 stand in rows 3 and 4, column 2 is the gap, and 3 to 6 stand in rows 4, 3, 4
            // and 3.
            Mark2(bx, row + ((bx + lift) % 2), bx == 6 ? kAccent : kWall);
        }
    }
    Mark2(2, 10, kWall);
    Mark2(4, 10, kLowHalf);
}

void MapGenerator::PlanChecker()
{
    const int parity = Range(0, 1);
    for (int by = 3; by <= 9; ++by) {
        for (int bx = 1; bx <= 5; ++bx) {
            // Blocks of one parity meet only at their corners. Mirroring keeps the parity, since
            // 12 - bx is even exactly when bx is, so the other half continues the same checker.
            if ((bx + by) % 2 == parity && Chance(0.8)) {
                Mark2(bx, by, Chance(0.2 + 0.02 * land) ? kAccent : kWall);
            }
        }
    }
}

void MapGenerator::PlanLanes()
{
    for (int bx : {2, 4}) {
        // The opening is two blocks high, for example rows 5 and 6 when gap is 5, and is drawn
        // separately for each of the two walls.
        const int gap = Range(4, 8);
        for (int by = 2; by <= 10; ++by) {
            if (by != gap && by != gap + 1) {
                Mark2(bx, by, kLeftHalf);
            }
        }
    }
    Mark2(6, 8, kWall);
    Mark2(6, 9, kWall);
    Mark2(6, 5, kAccent);
}

void MapGenerator::PlanBunkers()
{
    // U shapes: one opening down the board, one up, one in the middle.
    const int high = Range(8, 9);
    Mark2(1, high, kWall);
    Mark2(1, high + 1, kWall);
    Mark2(2, high + 1, kAccent);
    Mark2(3, high + 1, kWall);
    Mark2(3, high, kWall);
    Mark2(2, 3, kWall);
    Mark2(2, 4, kWall);
    Mark2(3, 3, kWall);
    Mark2(4, 3, kWall);
    Mark2(4, 4, kWall);
    // Together with their mirror images in column 7 these form a single U around the middle
    // column, open up the board, with the accent as its floor.
    Mark2(5, 6, kWall);
    Mark2(6, 6, kAccent);
    Mark2(5, 7, kLowHalf);
}

void MapGenerator::EnsureAccent()
{
    // Every pattern has a block of the land's harder kind; should the floors have taken them all, the
    // wall nearest the middle becomes one.
    int best = -1;
    int bestDistance = 1 << 30;
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int by = 0; by < kBlocks; ++by) {
            const uint8_t mark = plan[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)];
            if (mark == kAccent) {
                return;
            }
            const int distance = std::abs(bx - 6) + std::abs(by - 6);
            // Half walls do not qualify. The strict comparison keeps the first of equally near
            // walls, which does not matter for the result's symmetry as Mark2 changes both sides.
            if (mark == kWall && distance < bestDistance) {
                // Column and row are packed into one number and taken apart again below; -1 stays
                // for a plan without a full wall, which is then left as it is.
                best = bx * kBlocks + by;
                bestDistance = distance;
            }
        }
    }
    if (best >= 0) {
        Mark2(best / kBlocks, best % kBlocks, kAccent);
    }
}

// Terrain of the land ------------------------------------------------------------------------------

void MapGenerator::SetCell(std::vector<int>& layer, int x, int y, int code)
{
    // Cells are stored row by row from the bottom. A write off the board is ignored, so it cannot
    // land in a neighbouring row.
    if (x >= 0 && y >= 0 && x < kCells && y < kCells) {
        layer[static_cast<std::size_t>(y * kCells + x)] = code;
    }
}

int MapGenerator::Cell(const std::vector<int>& layer, int x, int y) const
{
    // Off the board reads as 0, the same value as bare ground.
    return (x >= 0 && y >= 0 && x < kCells && y < kCells) ? layer[static_cast<std::size_t>(y * kCells + x)] : 0;
}

void MapGenerator::Floors()
{
    // A land's own terrain is settled without a draw, because the left side of the || already
    // decides. The order of the steps below is a ranking: snow, sand and roads fill bare cells and
    // leave water and lava as they are.
    const bool water = Stars(kSea) || (Uses(kSea) && Chance(0.4));
    const bool fire = Stars(kLava) || (Uses(kLava) && Chance(0.45));
    if (Stars(kSea)) {
        // The first areas of the river land bring in water as ponds; rivers come once it is known.
        area >= 4 && area % 2 == 0 ? River(MapCore::ELEMENT_GROUND_SEA) : Ponds(MapCore::ELEMENT_GROUND_SEA, 2 + area / 4);
    } else if (water) {
        Ponds(MapCore::ELEMENT_GROUND_SEA, 1 + (Chance(0.5) ? 1 : 0));
    }
    if (Stars(kLava)) {
        // In the lava land odd areas get a river and even ones ponds: two in areas 0 and 2, three
        // in 4 and 6, four in 8.
        area % 2 == 1 ? River(MapCore::ELEMENT_GROUND_LAVA) : Ponds(MapCore::ELEMENT_GROUND_LAVA, 2 + area / 4);
    } else if (fire) {
        Ponds(MapCore::ELEMENT_GROUND_LAVA, 1);
    }
    if (Stars(kSnow) || (Uses(kSnow) && Chance(0.35))) {
        Snowfield();
    }
    if (Stars(kSand) || (Uses(kSand) && Chance(0.4))) {
        Dunes();
    }
    if (Stars(kRoad) || (Uses(kRoad) && Chance(0.35))) {
        Roads();
    }
}

void MapGenerator::River(int floorCode)
{
    // Two cells deep, bending once, with three bridges two or four cells wide; the middle one may be a road.
    // Water runs low, a few blocks over the base: the bridges are the ways in and the players hold them
    // (across the middle of the board the players cross it under fire: one map, 150 battles, won 30 % so
    // and 42 % with its water moved low).
    const int y = (floorCode == MapCore::ELEMENT_GROUND_SEA ? 7 : 12) + Range(-1, 1);
    const int bend = Range(0, 1) ? 1 : -1;
    const int bendAt = Range(3, 5);
    const std::array<int, 3> bridges{Range(1, 3), 6, kMirror - Range(1, 3)};
    for (int bx = 0; bx < kBlocks; ++bx) {
        const bool bridge = std::find(bridges.begin(), bridges.end(), bx) != bridges.end();
        const int mirrored = std::min(bx, kMirror - bx);
        const int row = y + (mirrored >= bendAt ? bend : 0);
        for (int dx = 0; dx < 2; ++dx) {
            for (int dy = 0; dy < 2; ++dy) {
                SetCell(map.underGround, bx * 2 + dx, row + dy,
                        bridge ? (Uses(kRoad) ? MapCore::ELEMENT_GROUND_ROAD : 0) : floorCode);
            }
        }
        for (int dy = -1; dy <= 2; ++dy) {
            // Nothing is built on the river or its bridges.
            const int by = (row + dy) / 2;
            if (by >= 0 && by < kBlocks && plan[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)] != kKeep) {
                plan[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)] = kKeep;
            }
        }
    }
}

void MapGenerator::Ponds(int floorCode, int count)
{
    for (int i = 0; i < count; ++i) {
        const int bx = Range(1, 5);
        const int by = Range(3, 9);
        const bool wide = Chance(0.5);
        for (int x : {bx, kMirror - bx}) {
            for (int b = 0; b < (wide ? 2 : 1); ++b) {
                // The second block of a wide pond grows towards the middle on either side: from
                // column 2 to 3, and from 10 to 9.
                const int px = x + (x <= 6 ? b : -b);
                if (px < 0 || px >= kBlocks || plan[static_cast<std::size_t>(px)][static_cast<std::size_t>(by)] == kKeep) {
                    continue;
                }
                // Reserving the block keeps walls and later ponds off it. A wide pond in column 5
                // reaches column 6 from both sides, and the second visit finds it taken.
                plan[static_cast<std::size_t>(px)][static_cast<std::size_t>(by)] = kKeep;
                for (int dx = 0; dx < 2; ++dx) {
                    for (int dy = 0; dy < 2; ++dy) {
                        SetCell(map.underGround, px * 2 + dx, by * 2 + dy, floorCode);
                    }
                }
            }
        }
    }
}

void MapGenerator::Snowfield()
{
    // A band of snow across the middle whose edges roll in gentle waves, the same on both halves; the land
    // of snow covers more of the board.
    // Snow slows a tank to a third: a band wider than this leaves a player crawling under fire. (With the
    // band widening every four areas the land's last maps were won half as often as its first.)
    const int half = Stars(kSnow) ? 1 + area / 6 : 1;
    const int centre = 13 + Range(-2, 1);
    const double phase = Range(0, 6);
    const double swell = 1.0;
    for (int x = 0; x < kCells / 2; ++x) {
        const int low = centre - half - static_cast<int>(std::lround(swell * (1 + std::sin(x * 0.55 + phase))));
        const int high = centre + half + static_cast<int>(std::lround(swell * (1 + std::cos(x * 0.45 + phase))));
        for (int y = low; y <= high; ++y) {
            for (int px : {x, kCells - 1 - x}) {
                if (Cell(map.underGround, px, y) == 0) {
                    SetCell(map.underGround, px, y, MapCore::ELEMENT_GROUND_SNOW);
                }
            }
        }
    }
}

void MapGenerator::Dunes()
{
    const int count = Stars(kSand) ? 2 + area / 4 : 1;
    for (int i = 0; i < count; ++i) {
        const double cx = Range(2, 10) + 0.5;
        const double cy = Range(5, 19) + 0.5;
        const double size = 2.5 + Range(0, 3) * 0.5;
        for (int y = 0; y < kCells; ++y) {
            for (int x = 0; x < kCells / 2; ++x) {
                const double d = std::hypot((x - cx) / 1.4, y - cy); // dunes lie across the board
                // Three rings by distance: a size of 2.5 puts the innermost sand within 1.125, the
                // next within 2 and the outer one within 3.125; -1 means the cell lies outside the
                // dune.
                const int code = d < size * 0.45 ? MapCore::ELEMENT_GROUND_SAND_2
                               : d < size * 0.8  ? MapCore::ELEMENT_GROUND_SAND_1
                               : d < size * 1.25 ? MapCore::ELEMENT_GROUND_SAND_0 : -1;
                if (code < 0) {
                    continue;
                }
                for (int px : {x, kCells - 1 - x}) {
                    const int old = Cell(map.underGround, px, y);
                    // Where dunes overlap the inner sand wins. This rests on the three sand codes
                    // rising from the outer ring to the inner one.
                    if (old == 0 || (old >= MapCore::ELEMENT_GROUND_SAND_0 && old < code)) {
                        SetCell(map.underGround, px, y, code);
                    }
                }
            }
        }
    }
}

void MapGenerator::Roads()
{
    // Roads run down from the enemy spawns and one crosses the board: fast ways the walls keep clear of.
    const bool full = Stars(kRoad);
    const int across = 2 * Range(3, 8);
    for (const Location spawn : EnemySpawns()) {
        if (!full && spawn.x == 12) {
            continue;
        }
        const int end = spawn.x == 12 ? 15 : across;
        for (int y = end; y < kCells; ++y) {
            for (int dx = 0; dx < 2; ++dx) {
                if (Cell(map.underGround, spawn.x + dx, y) == 0) {
                    SetCell(map.underGround, spawn.x + dx, y, MapCore::ELEMENT_GROUND_ROAD);
                }
            }
        }
        for (int by = end / 2; by < kBlocks; ++by) {
            plan[static_cast<std::size_t>(spawn.x / 2)][static_cast<std::size_t>(by)] = kKeep;
        }
    }
    if (!full && Chance(0.5)) {
        return;
    }
    for (int x = 0; x < kCells; ++x) {
        for (int dy = 0; dy < 2; ++dy) {
            if (Cell(map.underGround, x, across + dy) == 0) {
                SetCell(map.underGround, x, across + dy, MapCore::ELEMENT_GROUND_ROAD);
            }
        }
    }
    for (int bx = 0; bx < kBlocks; ++bx) {
        plan[static_cast<std::size_t>(bx)][static_cast<std::size_t>(across / 2)] = kKeep;
    }
}

int MapGenerator::AccentCode()
{
    // The land's new hard block stands on every one of its maps.
    constexpr std::array<std::pair<unsigned, int>, 4> kStarBlocks{{{kIce, MapCore::ELEMENT_ICE},
                                                                  {kRock, MapCore::ELEMENT_ROCK},
                                                                  {kMetal, MapCore::ELEMENT_METAL},
                                                                  {kGold, MapCore::ELEMENT_GOLD}}};
    for (const auto& [terrain, code] : kStarBlocks) {
        // The first accent of a map is the land's new block for certain, and the later ones follow
        // the mix below. In land 11 the first is gold, then gold comes with a chance of 0.4 and
        // metal otherwise. Each call may draw and change starPlaced, so call it once per placed
        // pair.
        if (Stars(terrain) && !starPlaced) {
            starPlaced = true;
            return code;
        }
    }
    switch (land) {
    case 0:
    case 1:
    // The early lands have no harder material, so their accent is the next brick look, wrapping
    // from 3 to 0. The four brick codes have to be consecutive for this.
    case 2: return MapCore::ELEMENT_BRICK_0 + (theme.brickLook + 1) % 4;
    case 3:
    case 4:
    case 5:
    case 6: return MapCore::ELEMENT_ICE;
    case 7:
    case 8: return Chance(0.8) ? MapCore::ELEMENT_ROCK : MapCore::ELEMENT_ICE;
    case 9: return Chance(0.75) ? MapCore::ELEMENT_METAL : MapCore::ELEMENT_ROCK;
    case 10: return Chance(0.5) ? MapCore::ELEMENT_METAL : MapCore::ELEMENT_ROCK;
    case 11: return Chance(0.4) ? MapCore::ELEMENT_GOLD : MapCore::ELEMENT_METAL;
    default: {
        const int roll = Range(0, 9);
        return roll < 3 ? MapCore::ELEMENT_ROCK : roll < 6 ? MapCore::ELEMENT_METAL : roll < 8 ? MapCore::ELEMENT_ICE
                                                                                      : MapCore::ELEMENT_GOLD;
    }
    }
}

void MapGenerator::BuildWalls()
{
    // Has to come before the plan is turned into cells, since it works by changing a mark.
    EnsureAccent();
    starPlaced = false;
    const int brick = MapCore::ELEMENT_BRICK_0 + theme.brickLook;
    // One accent kind per mirrored pair, so both halves match.
    for (int bx = 0; bx <= kMirror / 2; ++bx) {
        for (int by = 0; by < kBlocks; ++by) {
            bool accentHere = false;
            for (int px : {bx, kMirror - bx}) {
                // Either side is enough: terrain may have reserved one block of the pair and left
                // the accent on the other.
                accentHere = accentHere || plan[static_cast<std::size_t>(px)][static_cast<std::size_t>(by)] == kAccent;
            }
            const int accent = accentHere ? AccentCode() : 0;
            for (int px : {bx, kMirror - bx}) {
                const uint8_t mark = plan[static_cast<std::size_t>(px)][static_cast<std::size_t>(by)];
                for (int dx = 0; dx < 2; ++dx) {
                    for (int dy = 0; dy < 2; ++dy) {
                        const int x = px * 2 + dx;
                        const int y = by * 2 + dy;
                        const int floor = Cell(map.underGround, x, y);
                        // Water, lava and road stay clear even where the plan asks for a wall;
                        // snow and sand do not stop one.
                        if (floor == MapCore::ELEMENT_GROUND_SEA || floor == MapCore::ELEMENT_GROUND_LAVA ||
                            floor == MapCore::ELEMENT_GROUND_ROAD) {
                            continue;
                        }
                        // The left half of a mirrored block is its right half on the other side.
                        const bool leftHalf = px <= kMirror / 2 ? dx == 0 : dx == 1;
                        // A low half fills the two bottom cells of its block, a left half the two
                        // outer ones on both sides of the board. Anything else gives 0 and the
                        // ground stays as it is.
                        const int code = mark == kWall || (mark == kLowHalf && dy == 0) || (mark == kLeftHalf && leftHalf)
                                             ? brick
                                         : mark == kAccent ? accent
                                                           : 0;
                        if (code != 0) {
                            SetCell(map.ground, x, y, code);
                        }
                    }
                }
            }
        }
    }
}

void MapGenerator::Cover()
{
    // The foliage land gets 5 clumps in area 0 and 8 in area 6; other lands that may use foliage
    // get 1 to 3.
    const int clumps = Stars(kFoliage) ? 5 + area / 2 : Uses(kFoliage) ? Range(1, 3) : 0;
    for (int i = 0; i < clumps; ++i) {
        const int look = MapCore::ELEMENT_SKY_GRASS_0 + Range(0, 2);
        // Clumps start on the left and are mirrored cell by cell. One from column 10 with width 4
        // reaches column 13, just over the middle, and merges with its image.
        const int x0 = Range(0, 10);
        const int y0 = Range(4, 20);
        const int w = Range(2, 4);
        const int h = Range(2, 3);
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                SetCell(map.sky, x, y, look);
                SetCell(map.sky, kCells - 1 - x, y, look);
            }
        }
    }
    if (Stars(kFogSmoke)) {
        // A fog bank over the middle of the board with a few clear holes, and smoke over the upper corners.
        const int low = 4 + Range(0, 1);
        // Counted in blocks: low 4 in area 4 gives a bank from row 4 to row 7, with one row more
        // from column 4 inwards.
        const int high = low + 2 + area / 4;
        for (int bx = 0; bx <= kMirror / 2; ++bx) {
            // Whole blocks of fog, a clear one here and there, the bank thicker towards the middle.
            const int top = high + (bx >= 4 ? 1 : 0);
            for (int by = low; by <= top; ++by) {
                // Drawn once for both halves, so a hole has its mirror image. Where the hole
                // falls, foliage laid earlier stays in view, as fog overwrites it elsewhere.
                if (Chance(0.15)) {
                    continue;
                }
                for (int px : {bx, kMirror - bx}) {
                    for (int dx = 0; dx < 2; ++dx) {
                        for (int dy = 0; dy < 2; ++dy) {
                            SetCell(map.sky, px * 2 + dx, by * 2 + dy, MapCore::ELEMENT_SKY_FOG);
                        }
                    }
                }
            }
        }
        for (int x = 3; x <= 6; ++x) {
            for (int y = 18; y <= 20; ++y) {
                SetCell(map.sky, x, y, MapCore::ELEMENT_SKY_SMOKE);
                SetCell(map.sky, kCells - 1 - x, y, MapCore::ELEMENT_SKY_SMOKE);
            }
        }
    } else if (Uses(kFogSmoke) && Chance(0.45)) {
        const int code = Chance(0.5) ? MapCore::ELEMENT_SKY_FOG : MapCore::ELEMENT_SKY_SMOKE;
        const int y0 = Range(8, 16);
        for (int y = y0; y < y0 + 3; ++y) {
            // Columns 9 to 16 are already symmetric about the middle, so no mirrored write is
            // needed.
            for (int x = 9; x <= 16; ++x) {
                SetCell(map.sky, x, y, code);
            }
        }
    }
}

void MapGenerator::Frame()
{
    auto clearBlock = [this](Location at, int floor) {
        for (int dx = 0; dx < 2; ++dx) {
            for (int dy = 0; dy < 2; ++dy) {
                SetCell(map.ground, at.x + dx, at.y + dy, 0);
                SetCell(map.sky, at.x + dx, at.y + dy, 0);
                SetCell(map.underGround, at.x + dx, at.y + dy, floor);
            }
        }
    };
    for (const Location spawn : EnemySpawns()) {
        const int floor = Cell(map.underGround, spawn.x, spawn.y) == MapCore::ELEMENT_GROUND_ROAD ? MapCore::ELEMENT_GROUND_ROAD : 0;
        clearBlock(spawn, floor);
    }
    clearBlock(kMainSpawn, 0);
    clearBlock(kSecondSpawn, 0);
    // The base on its own floor, behind a ring of bricks on plain ground.
    for (int x = kBase.x - 1; x <= kBase.x + 2; ++x) {
        for (int y = kBase.y - 1; y <= kBase.y + 2; ++y) {
            const bool base = x >= kBase.x && x <= kBase.x + 1 && y >= kBase.y && y <= kBase.y + 1;
            SetCell(map.underGround, x, y, base ? MapCore::ELEMENT_GROUND_EAGLE : 0);
            SetCell(map.ground, x, y, base ? 0 : MapCore::ELEMENT_BRICK_0);
            SetCell(map.sky, x, y, 0);
        }
    }
    if (isFirstHour() && area > 0) {
        ShelterBase();
        Streets();
    }
    const auto& enemies = EnemySpawns();
    map.others = {kMainSpawn, kSecondSpawn, enemies[0], enemies[1], enemies[2], kBase};
}

void MapGenerator::Streets()
{
    // The first full waves are fought round the base, and a tank on road drives twice as fast while the
    // bullets fly no faster: the players dodge in time and reach the enemies sooner. (Measured with the
    // autoplay, 300 battles a map: a map won 73 % of its battles without streets won 84 % with them; road
    // over the whole board won 82 %, over the upper half only 75 %.)
    for (int y = 0; y < kCells / 2; ++y) {
        for (int x = 0; x < kCells; ++x) {
            // Under the walls too, so a shot wall opens onto the street.
            if (Cell(map.underGround, x, y) == 0) {
                SetCell(map.underGround, x, y, MapCore::ELEMENT_GROUND_ROAD);
            }
        }
    }
}

void MapGenerator::ShelterBase()
{
    // The first full waves come at the base from the sides along the bottom rows, and at the players the
    // moment they appear: a second layer of bricks beside the base's ring, and a roof over the players'
    // spawn blocks, so the way out is to the side, away from the base. (Measured with the autoplay on the
    // second and third maps, 150 battles each: 56 and 41 % won before, 67 and 54 % with both; the lesson
    // wave of the first map is won as often without them.)
    const int brick = MapCore::ELEMENT_BRICK_0 + theme.brickLook;
    for (int y = 0; y <= kBase.y + 2; ++y) {
        SetCell(map.ground, kBase.x - 2, y, brick);
        SetCell(map.ground, kBase.x + 3, y, brick);
    }
    for (const Location spawn : {kMainSpawn, kSecondSpawn}) {
        for (int dx = 0; dx < 2; ++dx) {
            for (int dy = 2; dy < 4; ++dy) {
                SetCell(map.ground, spawn.x + dx, spawn.y + dy, brick);
            }
        }
    }
}

} // namespace mapgen

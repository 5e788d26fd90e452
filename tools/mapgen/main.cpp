// mapgen: writes the campaign's 140 maps in the older exchange format (assets/exchange/Map-00023-0.txt), one
// per land and area, each from its own seeds; seeded autoplay battles pick, among a few candidates, the one
// whose balance suits its place in the campaign. The map exchange tool then turns them into stored maps.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/core/MapData.h"
#include "tools/mapgen/AutoplayJudge.h"
#include "tools/map_exchange/MapExchange.h"
#include "tools/map_exchange/lib/LegacyMap.h"
#include "tools/mapgen/LandTheme.h"
#include "tools/mapgen/MapGenerator.h"
#include "game/core/GameIdentity.h"

namespace {

mapexchange::LegacyMap ToLegacy(const game::MapData& map)
{
    mapexchange::LegacyMap legacy(map.boardSize);
    legacy.sky = map.sky;
    legacy.ground = map.ground;
    legacy.underGround = map.underGround;
    for (int slot = 0; slot < game::MapData::kSlotCount; ++slot) {
        // The older format counts the spawn blocks in half cells.
        const int unit = slot == game::MapData::kStarBaseSlot ? 1 : 2;
        legacy.locations[static_cast<std::size_t>(slot)] = {map.others[static_cast<std::size_t>(slot)].x * unit,
                                                            map.others[static_cast<std::size_t>(slot)].y * unit};
    }
    return legacy;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

/// Areas of a land as flags (bit A for area A); none means every area.
using AreaSet = unsigned;

bool Has(AreaSet areas, int area) { return areas == 0 || (areas & (1u << area)) != 0; }

/// Whether this run makes campaign map `index` again: all of them, one land's, or some areas of it.
bool Remade(int index, int onlyLand, AreaSet areas)
{
    return onlyLand < 0 || (index / 10 == onlyLand && Has(areas, index % 10));
}

/// The older file of campaign map `index` in `folder`, or an empty text.
std::string ReadOlder(const std::filesystem::path& folder, int index)
{
    std::ifstream file(folder / (mapexchange::MapExchange::LegacyName(index, 0) + ".txt"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The walls of the maps in `folder` that this run does not make again, so a land or area made on its own
/// shares its walls with no other map of the campaign.
mapgen::MapGenerator::WallSet KeptWalls(const std::filesystem::path& folder, int onlyLand, AreaSet areas)
{
    mapgen::MapGenerator::WallSet walls;
    for (int index = 0; index < mapexchange::MapExchange::kCampaignMaps; ++index) {
        if (Remade(index, onlyLand, areas)) {
            continue;
        }
        const std::string text = ReadOlder(folder, index);
        mapexchange::LegacyMap map(26);
        std::string error;
        if (!text.empty() && mapexchange::LegacyMap::Parse(text, map, error)) {
            walls.insert(map.ground);
        }
    }
    return walls;
}

} // namespace

/// The share of battles the autoplay should win on a map: six in ten in the first lands, falling by a
/// fortieth a land to three in ten on the last, never to none. Against the full waves of twenty the
/// autoplay wins about six battles in ten on its best layouts, so a curve that starts higher would ask
/// every early map to be the best there is. The first three maps, where a new player learns the bricks,
/// are won far more often: a first hour that ends in defeats loses the player.
/// (The autoplay plays about as well as a fair player; a person who knows the game wins more.)
double TargetRate(int land, int area)
{
    if (land == 0 && area < 3) {
        return 0.85;
    }
    return 0.625 - 0.025 * land - 0.003 * area;
}

/// How near the curve a judged rate must come to end the search: the judge's battles tell rates apart
/// only to about a tenth, so nearer than a twentieth is as good as exact.
constexpr double kNearEnough = 0.05;

/// "..., autoplay won 20 of 48, then 61 of 120 on fresh seeds"
std::string Verdict(const std::string& description, double searchRate, double freshRate)
{
    using mapgen::AutoplayJudge;
    auto won = [](double rate, int battles) { return std::to_string(static_cast<int>(rate * battles + 0.5)); };
    return description + ", autoplay won " + won(searchRate, AutoplayJudge::kBattles) + " of " +
           std::to_string(AutoplayJudge::kBattles) + ", then " + won(freshRate, AutoplayJudge::kFreshBattles) + " of " +
           std::to_string(AutoplayJudge::kFreshBattles) + " on fresh seeds";
}

/// The map of one land and area: among candidates of every pattern and a few seeds that keep the rules,
/// the one whose autoplay balance comes nearest the campaign's curve (the land's own pattern first, so an
/// even draw keeps it). Every pattern is tried because some lands (water, snow) are hard on the players
/// whatever the walls, and only their easiest layouts come near the curve.
/// Rounds of candidates (a seed of every pattern each) for a first-hour map, and for the others.
constexpr int kFirstHourGroups = 12;
constexpr int kGroups = 6;

/// A land shows a pattern on at most this many of its ten maps, so the easiest layout cannot fill a land.
constexpr int kMapsPerPattern = 2;

using PatternUse = std::array<int, mapgen::MapGenerator::kPatterns>;

/// The patterns the land's kept maps show, read from their titles ("..., pattern cross, seed 12, ..."), so
/// one area made again keeps the land's limit of maps a pattern.
PatternUse KeptPatterns(const std::filesystem::path& folder, int land, AreaSet areas)
{
    PatternUse used{};
    for (int area = 0; area < 10; ++area) {
        if (Has(areas, area)) {
            continue;
        }
        const std::string text = ReadOlder(folder, land * 10 + area);
        const std::string title = text.substr(0, text.find('\n'));
        const std::size_t from = title.find(", pattern ");
        const std::size_t to = title.find(", seed ");
        if (from == std::string::npos || to == std::string::npos || to < from) {
            continue;
        }
        const int pattern = mapgen::MapGenerator::PatternNamed(title.substr(from + 10, to - from - 10));
        if (pattern >= 0) {
            ++used[static_cast<std::size_t>(pattern)];
        }
    }
    return used;
}

/// Candidates nearest the aim in the search that are played again on fresh seeds at its end.
constexpr std::size_t kFinalists = 3;

struct Candidate {
    game::MapData map;
    double rate = 0;       ///< won in the search's battles
    double distance = 2;   ///< of `rate` from the aim
    double fresh = 0;      ///< won on fresh seeds, once played there
    double freshDistance = 2;
    std::string description;
    int pattern = -1;
};

/// Keeps `candidate` among the `kFinalists` nearest the aim, nearest first (an even draw keeps the earlier).
void KeepIfNear(std::vector<Candidate>& finalists, Candidate candidate)
{
    auto at = std::find_if(finalists.begin(), finalists.end(),
                           [&](const Candidate& kept) { return candidate.distance < kept.distance; });
    if (at == finalists.end() && finalists.size() >= kFinalists) {
        return;
    }
    finalists.insert(at, std::move(candidate));
    if (finalists.size() > kFinalists) {
        finalists.pop_back();
    }
}

game::MapData Choose(mapgen::MapGenerator& generator, int index, PatternUse& used, const mapgen::MapGenerator::WallSet& taken,
                     std::string& note, bool judge)
{
    const double target = TargetRate(index / 10, index % 10);
    auto distanceOf = [target](double rate) { return rate > target ? rate - target : target - rate; };
    // The search's own figures flatter the candidates it keeps (the best of many draws is the luckiest
    // too), so a candidate is kept on what it wins on fresh seeds: at once when the search puts it near
    // the aim, else at the end for the few the search put nearest.
    auto playFresh = [&](Candidate& candidate) {
        candidate.fresh = judge ? mapgen::AutoplayJudge::VictoryRate(candidate.map, index, mapgen::AutoplayJudge::kFreshSeed,
                                                                     mapgen::AutoplayJudge::kFreshBattles)
                                : target;
        candidate.freshDistance = distanceOf(candidate.fresh);
    };
    Candidate best;
    auto keepIfBetter = [&](Candidate& candidate) {
        if (candidate.freshDistance < best.freshDistance) {
            best = std::move(candidate);
        }
    };
    std::vector<Candidate> finalists;
    // The first hour's maps are worth a wider search: their aim lies near the best the autoplay does.
    const int groups = generator.isFirstHour() ? kFirstHourGroups : kGroups;
    auto nearEnough = [&] { return best.freshDistance <= kNearEnough; };
    for (int group = 0; group < groups && !nearEnough(); ++group) {
        for (int offset = 0; offset < mapgen::MapGenerator::kPatterns && !nearEnough(); ++offset) {
            const int pattern = (generator.basePattern() + offset) % mapgen::MapGenerator::kPatterns;
            if (used[static_cast<std::size_t>(pattern)] >= kMapsPerPattern) {
                continue;
            }
            int attempt = 0;
            game::MapData map = generator.Make(pattern, group * 1000, attempt, taken);
            if (attempt < 0) {
                continue;
            }
            Candidate candidate{std::move(map), target, 0, target, 2, generator.Describe(), pattern};
            candidate.rate = judge ? mapgen::AutoplayJudge::VictoryRate(candidate.map, index) : target;
            candidate.distance = distanceOf(candidate.rate);
            if (candidate.distance <= kNearEnough) {
                playFresh(candidate);
                keepIfBetter(candidate);
            } else {
                KeepIfNear(finalists, std::move(candidate));
            }
        }
    }
    for (std::size_t k = 0; !nearEnough() && k < finalists.size(); ++k) {
        playFresh(finalists[k]);
        keepIfBetter(finalists[k]);
    }
    if (best.pattern < 0) {
        return {};
    }
    ++used[static_cast<std::size_t>(best.pattern)];
    note = Verdict(best.description, best.rate, best.fresh);
    return std::move(best.map);
}

int main(int argc, char** argv)
{
    game::GameIdentity::Apply();
    std::filesystem::path out = std::filesystem::path(TANKBATTLE_SOURCE_ASSETS) / "exchange";
    int onlyLand = -1;
    AreaSet areas = 0;
    bool badArea = false;
    bool judge = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--land" && i + 1 < argc) {
            onlyLand = std::atoi(argv[++i]);
        } else if (arg == "--area" && i + 1 < argc) {
            // "2" or "2,4": the areas are made in turn, the lowest first (it chooses its pattern first).
            for (const char* at = argv[++i]; *at != '\0';) {
                char* end = nullptr;
                const long area = std::strtol(at, &end, 10);
                badArea = badArea || end == at || area < 0 || area > 9;
                if (end == at) {
                    break;
                }
                areas |= area >= 0 && area <= 9 ? 1u << area : 0u;
                at = *end == ',' ? end + 1 : end;
            }
        } else if (arg == "--no-battles") {
            judge = false;
        } else {
            std::fprintf(stderr, "usage: mapgen [--out FOLDER] [--land N [--area A[,B...]]] [--no-battles]\n"
                                 "  --out FOLDER   where the older maps go (default: the source tree's assets/exchange)\n"
                                 "  --land N       only the maps of land N (lands can be made side by side)\n"
                                 "  --area A,B     with --land, only the maps of these areas (the land's other maps stay)\n"
                                 "  --no-battles   keep the first candidate of each map without playing it\n");
            return 2;
        }
    }
    if (badArea || (areas != 0 && onlyLand < 0)) {
        std::fprintf(stderr, "mapgen: --area needs --land and areas from 0 to 9 (\"2\" or \"2,4\")\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "mapgen: cannot make %s: %s\n", out.string().c_str(), error.message().c_str());
        return 1;
    }
    // The judge's battles keep their settings in a folder of their own.
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("mapgen-" + std::to_string(onlyLand) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataFolder, error);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Application::SetPersistentDataPath(dataFolder.string());
    int written = 0;
    mapgen::MapGenerator::WallSet walls = KeptWalls(out, onlyLand, areas);
    for (int land = 0; land < static_cast<int>(mapgen::kLands.size()); ++land) {
        if (onlyLand >= 0 && land != onlyLand) {
            continue;
        }
        PatternUse used = areas != 0 ? KeptPatterns(out, land, areas) : PatternUse{};
        for (int area = 0; area < 10; ++area) {
            if (!Has(areas, area)) {
                continue;
            }
            mapgen::MapGenerator generator(land, area);
            const std::string name = mapexchange::MapExchange::LegacyName(land * 10 + area, 0);
            std::string note;
            const game::MapData map = Choose(generator, land * 10 + area, used, walls, note, judge);
            if (map.boardSize == 0) {
                std::fprintf(stderr, "mapgen: no candidate for %s keeps the campaign's rules\n", name.c_str());
                return 1;
            }
            walls.insert(map.ground);
            const std::string title = name + ": " + note;
            if (!WriteFile(out / (name + ".txt"), ToLegacy(map).Write(title))) {
                std::fprintf(stderr, "mapgen: cannot write %s\n", (out / name).string().c_str());
                return 1;
            }
            std::printf("%s\n", title.c_str());
            std::fflush(stdout);
            ++written;
        }
    }
    std::filesystem::remove_all(dataFolder, error);
    std::printf("mapgen: %d maps in %s\n", written, out.string().c_str());
    return 0;
}

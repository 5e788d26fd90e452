// mapgen: writes the campaign's 140 maps in the older exchange format (assets/exchange/Map-00023-0.txt), one
// per land and area, each from its own seeds; seeded autoplay battles pick, among a few candidates, the one
// whose balance suits its place in the campaign. The map exchange tool then turns them into stored maps.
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

/// Whether this run makes campaign map `index` again: all of them, one land's, or one area of it.
bool Remade(int index, int onlyLand, int onlyArea)
{
    return onlyLand < 0 || (index / 10 == onlyLand && (onlyArea < 0 || index % 10 == onlyArea));
}

/// The older file of campaign map `index` in `folder`, or an empty text.
std::string ReadOlder(const std::filesystem::path& folder, int index)
{
    std::ifstream file(folder / (mapexchange::MapExchange::LegacyName(index, 0) + ".txt"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The walls of the maps in `folder` that this run does not make again, so a land or area made on its own
/// shares its walls with no other map of the campaign.
mapgen::MapGenerator::WallSet KeptWalls(const std::filesystem::path& folder, int onlyLand, int onlyArea)
{
    mapgen::MapGenerator::WallSet walls;
    for (int index = 0; index < mapexchange::MapExchange::kCampaignMaps; ++index) {
        if (Remade(index, onlyLand, onlyArea)) {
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

/// The share of battles the autoplay should win on a map: seven in ten in the first land, falling by about
/// a thirtieth a land to three in ten on the last, never to none. The first three maps, where a new player
/// learns the bricks, are won far more often: a first hour that ends in defeats loses the player.
/// (The autoplay plays about as well as a fair player; a person who knows the game wins more.)
double TargetRate(int land, int area)
{
    if (land == 0 && area < 3) {
        return 0.85;
    }
    return 0.70 - 0.03 * land - 0.003 * area;
}

/// How near the curve a judged rate must come to end the search: the judge's battles tell rates apart
/// only to about a tenth, so nearer than a twentieth is as good as exact.
constexpr double kNearEnough = 0.05;

std::string Verdict(const std::string& description, double rate)
{
    return description + ", autoplay won " +
           std::to_string(static_cast<int>(rate * mapgen::AutoplayJudge::kBattles + 0.5)) + " of " +
           std::to_string(mapgen::AutoplayJudge::kBattles);
}

/// The map of one land and area: among candidates of every pattern and a few seeds that keep the rules,
/// the one whose autoplay balance comes nearest the campaign's curve (the land's own pattern first, so an
/// even draw keeps it). Every pattern is tried because some lands (water, snow) are hard on the players
/// whatever the walls, and only their easiest layouts come near the curve.
/// Rounds of candidates (a seed of every pattern each) for a first-hour map; three for the others.
constexpr int kFirstHourGroups = 8;

/// A land shows a pattern on at most this many of its ten maps, so the easiest layout cannot fill a land.
constexpr int kMapsPerPattern = 2;

using PatternUse = std::array<int, mapgen::MapGenerator::kPatterns>;

/// The patterns the land's kept maps show, read from their titles ("..., pattern cross, seed 12, ..."), so
/// one area made again keeps the land's limit of maps a pattern.
PatternUse KeptPatterns(const std::filesystem::path& folder, int land, int onlyArea)
{
    PatternUse used{};
    for (int area = 0; area < 10; ++area) {
        if (area == onlyArea) {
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

game::MapData Choose(mapgen::MapGenerator& generator, int index, PatternUse& used, const mapgen::MapGenerator::WallSet& taken,
                     std::string& note, bool judge)
{
    const double target = TargetRate(index / 10, index % 10);
    game::MapData best;
    double bestDistance = 2;
    double bestRate = 0;
    std::string bestDescription;
    int bestPattern = -1;
    // The first hour's maps are worth a wider search: their aim lies near the best the autoplay does.
    const int groups = generator.isFirstHour() ? kFirstHourGroups : 3;
    for (int group = 0; group < groups && bestDistance > kNearEnough; ++group) {
        for (int offset = 0; offset < mapgen::MapGenerator::kPatterns && bestDistance > kNearEnough; ++offset) {
            const int pattern = (generator.basePattern() + offset) % mapgen::MapGenerator::kPatterns;
            if (used[static_cast<std::size_t>(pattern)] >= kMapsPerPattern) {
                continue;
            }
            int attempt = 0;
            game::MapData candidate = generator.Make(pattern, group * 1000, attempt, taken);
            if (attempt < 0) {
                continue;
            }
            const double rate = judge ? mapgen::AutoplayJudge::VictoryRate(candidate, index) : target;
            const double distance = rate > target ? rate - target : target - rate;
            if (distance < bestDistance) {
                best = std::move(candidate);
                bestDistance = distance;
                bestRate = rate;
                bestDescription = generator.Describe();
                bestPattern = pattern;
            }
        }
    }
    if (bestPattern >= 0) {
        ++used[static_cast<std::size_t>(bestPattern)];
    }
    note = Verdict(bestDescription, bestRate);
    return best;
}

int main(int argc, char** argv)
{
    game::GameIdentity::Apply();
    std::filesystem::path out = std::filesystem::path(TANKBATTLE_SOURCE_ASSETS) / "exchange";
    int onlyLand = -1;
    int onlyArea = -1;
    bool judge = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--land" && i + 1 < argc) {
            onlyLand = std::atoi(argv[++i]);
        } else if (arg == "--area" && i + 1 < argc) {
            onlyArea = std::atoi(argv[++i]);
        } else if (arg == "--no-battles") {
            judge = false;
        } else {
            std::fprintf(stderr, "usage: mapgen [--out FOLDER] [--land N [--area A]] [--no-battles]\n"
                                 "  --out FOLDER   where the older maps go (default: the source tree's assets/exchange)\n"
                                 "  --land N       only the maps of land N (lands can be made side by side)\n"
                                 "  --area A       with --land, only the map of area A (the land's other maps stay)\n"
                                 "  --no-battles   keep the first candidate of each map without playing it\n");
            return 2;
        }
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
    if (onlyArea >= 0 && (onlyLand < 0 || onlyArea > 9)) {
        std::fprintf(stderr, "mapgen: --area needs --land and an area from 0 to 9\n");
        return 2;
    }
    mapgen::MapGenerator::WallSet walls = KeptWalls(out, onlyLand, onlyArea);
    for (int land = 0; land < static_cast<int>(mapgen::kLands.size()); ++land) {
        if (onlyLand >= 0 && land != onlyLand) {
            continue;
        }
        PatternUse used = onlyArea >= 0 ? KeptPatterns(out, land, onlyArea) : PatternUse{};
        for (int area = 0; area < 10; ++area) {
            if (onlyArea >= 0 && area != onlyArea) {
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

// mapgen: writes the campaign's 140 maps in the older exchange format (assets/exchange/Map-00023-0.txt), one
// per land and area, each from its own seeds; seeded autoplay battles pick, among a few candidates, the one
// whose balance suits its place in the campaign. The map exchange tool then turns them into stored maps.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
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

} // namespace

/// The share of battles the autoplay should win on a map: seven in ten on the first map, where a new
/// player learns the bricks, falling by about a thirtieth a land to three in ten on the last, never to
/// none. (The autoplay plays about as well as a fair player; a person who knows the game wins more.)
double TargetRate(int land, int area) { return 0.70 - 0.03 * land - 0.003 * area; }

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
/// A land shows a pattern on at most this many of its ten maps, so the easiest layout cannot fill a land.
constexpr int kMapsPerPattern = 2;

using PatternUse = std::array<int, mapgen::MapGenerator::kPatterns>;

game::MapData Choose(mapgen::MapGenerator& generator, int index, PatternUse& used, std::string& note, bool judge)
{
    const double target = TargetRate(index / 10, index % 10);
    game::MapData best;
    double bestDistance = 2;
    double bestRate = 0;
    std::string bestDescription;
    int bestPattern = -1;
    for (int group = 0; group < 3 && bestDistance > kNearEnough; ++group) {
        for (int offset = 0; offset < mapgen::MapGenerator::kPatterns && bestDistance > kNearEnough; ++offset) {
            const int pattern = (generator.basePattern() + offset) % mapgen::MapGenerator::kPatterns;
            if (used[static_cast<std::size_t>(pattern)] >= kMapsPerPattern) {
                continue;
            }
            int attempt = 0;
            game::MapData candidate = generator.Make(pattern, group * 1000, attempt);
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
    bool judge = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--land" && i + 1 < argc) {
            onlyLand = std::atoi(argv[++i]);
        } else if (arg == "--no-battles") {
            judge = false;
        } else {
            std::fprintf(stderr, "usage: mapgen [--out FOLDER] [--land N] [--no-battles]\n"
                                 "  --out FOLDER   where the older maps go (default: the source tree's assets/exchange)\n"
                                 "  --land N       only the maps of land N (lands can be made side by side)\n"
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
    for (int land = 0; land < static_cast<int>(mapgen::kLands.size()); ++land) {
        if (onlyLand >= 0 && land != onlyLand) {
            continue;
        }
        PatternUse used{};
        for (int area = 0; area < 10; ++area) {
            mapgen::MapGenerator generator(land, area);
            const std::string name = mapexchange::MapExchange::LegacyName(land * 10 + area, 0);
            std::string note;
            const game::MapData map = Choose(generator, land * 10 + area, used, note, judge);
            if (map.boardSize == 0) {
                std::fprintf(stderr, "mapgen: no candidate for %s keeps the campaign's rules\n", name.c_str());
                return 1;
            }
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

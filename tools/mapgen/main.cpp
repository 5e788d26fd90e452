// mapgen: writes the campaign's 140 maps in the older exchange format (assets/exchange/Map-00023-0.txt), one
// per land and area, each from its own seed; the map exchange tool then turns them into stored maps.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "game/core/MapData.h"
#include "tools/map_exchange/lib/LegacyMap.h"
#include "tools/mapgen/LandTheme.h"
#include "tools/mapgen/MapGenerator.h"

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

int main(int argc, char** argv)
{
    std::filesystem::path out = std::filesystem::path(TANKBATTLE_SOURCE_ASSETS) / "exchange";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: mapgen [--out FOLDER]   (default: the source tree's assets/exchange)\n");
            return 2;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "mapgen: cannot make %s: %s\n", out.string().c_str(), error.message().c_str());
        return 1;
    }
    int written = 0;
    for (int land = 0; land < static_cast<int>(mapgen::kLands.size()); ++land) {
        for (int area = 0; area < 10; ++area) {
            mapgen::MapGenerator generator(land, area);
            int attempt = 0;
            const game::MapData map = generator.Make(attempt);
            char name[48];
            std::snprintf(name, sizeof name, "Map-%05d-0", land * 10 + area);
            if (attempt < 0) {
                std::fprintf(stderr, "mapgen: no attempt at %s (%s) keeps the campaign's rules\n", name,
                             generator.Describe().c_str());
                return 1;
            }
            const std::string title = std::string(name) + ": " + generator.Describe();
            if (!WriteFile(out / (std::string(name) + ".txt"), ToLegacy(map).Write(title))) {
                std::fprintf(stderr, "mapgen: cannot write %s\n", (out / name).string().c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("mapgen: %d maps in %s\n", written, out.string().c_str());
    return 0;
}

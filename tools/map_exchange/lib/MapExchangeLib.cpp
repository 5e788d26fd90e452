// The native map library: one loaded map of the older format, answered cell by cell.
#include "tools/map_exchange/lib/MapExchangeLib.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "tools/map_exchange/lib/LegacyMap.h"

namespace {

using mapexchange::LegacyMap;

/// The library keeps one map at a time, as its callers expect of it.
struct LibraryState {
    std::string dataPath;
    LegacyMap map;
};

LibraryState& State()
{
    static LibraryState state;
    return state;
}

void Report(const std::string& line) { std::fprintf(stderr, "MapExchangeLib: %s\n", line.c_str()); }

/// A map name is a file name: anything that could lead out of the data folder is refused.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

/// The file a name reads: "<name>.txt", else the name as given; empty when neither is a file.
std::filesystem::path FileOf(const std::string& name)
{
    const std::filesystem::path folder = State().dataPath.empty() ? std::filesystem::path(".")
                                                                  : std::filesystem::path(State().dataPath);
    std::error_code error;
    for (const std::filesystem::path& candidate : {folder / (name + ".txt"), folder / name}) {
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = std::move(content).str();
    return !file.bad();
}

const LegacyMap::Point* LocationOf(int index)
{
    if (index < 0 || index >= LegacyMap::kSlotCount) {
        return nullptr;
    }
    return &State().map.locations[static_cast<std::size_t>(index)];
}

} // namespace

extern "C" {

void _Initial(void) { State() = LibraryState(); }

void _ConfigDataPath(const char* dataPath) { State().dataPath = dataPath ? dataPath : ""; }

void _Load(const char* data)
{
    LibraryState& state = State();
    state.map = LegacyMap();
    const std::string name = data ? data : "";
    if (!IsPlainName(name)) {
        Report("refused the map name \"" + name + "\": a map is named without a folder");
        return;
    }
    const std::filesystem::path path = FileOf(name);
    if (path.empty()) {
        Report("no map " + name + " in " + (state.dataPath.empty() ? std::string(".") : state.dataPath));
        return;
    }
    std::string text;
    if (!ReadFile(path, text)) {
        Report("cannot read " + path.string());
        return;
    }
    std::string error;
    if (!LegacyMap::Parse(text, state.map, error)) {
        Report(path.string() + " is not a map, " + error);
    }
}

int _GetBoardSize(void) { return State().map.boardSize; }

int _GetSky(int x, int y) { return State().map.Sky(x, y); }

int _GetGround(int x, int y) { return State().map.Ground(x, y); }

int _GetUnderGround(int x, int y) { return State().map.UnderGround(x, y); }

int _GetItemLocationX(int index)
{
    const LegacyMap::Point* at = LocationOf(index);
    return at ? at->x : 0;
}

int _GetItemLocationY(int index)
{
    const LegacyMap::Point* at = LocationOf(index);
    return at ? at->y : 0;
}

} // extern "C"

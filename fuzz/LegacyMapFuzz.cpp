// The older exchange format: the text reader, its writer reading back to the same map, and the native
// library answering cell by cell for the file it loaded.
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTargets.h"
#include "tools/map_exchange/lib/LegacyMap.h"
#include "tools/map_exchange/lib/MapExchangeLib.h"

namespace fuzz {

namespace {

using mapexchange::LegacyMap;

// Equality for the round trip: board size, the three layers and the x and y of each location slot.
// No other field is compared.
bool SameMap(const LegacyMap& a, const LegacyMap& b)
{
    if (a.boardSize != b.boardSize || a.sky != b.sky || a.ground != b.ground || a.underGround != b.underGround) {
        return false;
    }
    for (int slot = 0; slot < LegacyMap::kSlotCount; ++slot) {
        const auto& p = a.locations[static_cast<size_t>(slot)];
        const auto& q = b.locations[static_cast<size_t>(slot)];
        if (p.x != q.x || p.y != q.y) {
            return false;
        }
    }
    return true;
}

// Expects the library to agree with the map that Parse made from the same bytes.
void CheckLibrary(const LegacyMap& map, const uint8_t* data, size_t size)
{
    // The static's initialiser runs once per process, which is enough because the scratch folder
    // never changes.
    static const bool initialised = [] {
        _Initial();
        _ConfigDataPath(ScratchFolder().c_str());
        return true;
    }();
    (void)initialised;
    // Writes the raw input rather than the text from Write, so the library has to read what Parse
    // read. The load call below takes the name without its extension.
    WriteScratchFile("Map-00000-0.txt", data, size);
    _Load("Map-00000-0");
    FUZZ_CHECK(_GetBoardSize() == map.boardSize);
    // Covers both edges and one step beyond: for board size 10 the values are -1, 0, 9 and 10,
    // giving 16 cells per layer. Outside the board, both sides must still give the same answer.
    for (int y : {-1, 0, map.boardSize - 1, map.boardSize}) {
        for (int x : {-1, 0, map.boardSize - 1, map.boardSize}) {
            FUZZ_CHECK(_GetSky(x, y) == map.Sky(x, y));
            FUZZ_CHECK(_GetGround(x, y) == map.Ground(x, y));
            FUZZ_CHECK(_GetUnderGround(x, y) == map.UnderGround(x, y));
        }
    }
    for (int slot = -1; slot <= LegacyMap::kSlotCount; ++slot) {
        const bool inside = slot >= 0 && slot < LegacyMap::kSlotCount;
        // Slots -1 and kSlotCount must read 0; testing `inside` first keeps them from indexing the
        // array.
        FUZZ_CHECK(_GetItemLocationX(slot) == (inside ? map.locations[static_cast<size_t>(slot)].x : 0));
        FUZZ_CHECK(_GetItemLocationY(slot) == (inside ? map.locations[static_cast<size_t>(slot)].y : 0));
    }
}

} // namespace

int LegacyMapInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mapexchange::LegacyMap map;
    std::string error;
    if (!mapexchange::LegacyMap::Parse(text, map, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // Only accepted maps get this far. The written text must parse again to an equal map before
    // the library is tried.
    const std::string written = map.Write("again");
    mapexchange::LegacyMap again;
    FUZZ_CHECK(mapexchange::LegacyMap::Parse(written, again, error));
    FUZZ_CHECK(SameMap(map, again));
    CheckLibrary(map, data, size);
    return 0;
}

} // namespace fuzz

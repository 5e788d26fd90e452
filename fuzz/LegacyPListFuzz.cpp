// The earlier edition's property-list file, read from disk as the take-over at first start reads it.
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTargets.h"
#include "game/progress/AndroidPListConvertor.h"

namespace fuzz {

namespace {

/// The keys the take-over asks for, and a few it never wrote.
constexpr std::string_view kKeys[] = {"Startup", "coins",  "levelup", "shield", "repair", "radiation",
                                      "helper",  "maxLife", "",       "missing", "coins\x01"};

} // namespace

int LegacyPListInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteScratchFile("P.plist", data, size);
    game::AndroidPListConvertor::PListLoader loader;
    const bool loaded = loader.LoadPlist(path);
    for (std::string_view key : kKeys) {
        const bool exists = loader.ValueExist(key);
        const int value = loader.GetValue(key);
        FUZZ_CHECK(loaded || !exists);
        FUZZ_CHECK(exists || value == 0); // a missing key reads 0, never a stray value
    }
    // A second read of the same loader forgets the first tree.
    FUZZ_CHECK(loader.LoadPlist(path) == loaded);
    return 0;
}

} // namespace fuzz

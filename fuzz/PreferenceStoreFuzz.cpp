// The preference store opened on whatever bytes lie in its file: it opens, reads what it can, and a
// successful flush keeps the new values, the values written over keys it already held (a damaged index
// can take those into another row), and every other value it had read before.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

/// The keys of the seed stores, and one the seeds never hold.
constexpr std::string_view kKeys[] = {"coins", "levelup", "name", "", "missing"};
/// Written over, whether the store held them or not: a number over one, a text over the other.
constexpr std::string_view kOverwrittenNumber = "coins";
constexpr std::string_view kOverwrittenText = "name";

struct Reading {
    bool has = false;
    int number = 0;
    std::string text;
    bool operator==(const Reading&) const = default;
};

Reading Read(const engine::PreferenceStore& store, std::string_view key)
{
    return {store.HasKey(key), store.GetInt(key, -7), store.GetString(key, "-")};
}

void ClearStoreFiles()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), error)) {
        if (entry.path().filename().string().starts_with("prefs")) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

} // namespace

int PreferenceStoreInput(const uint8_t* data, size_t size)
{
    ClearStoreFiles();
    const std::string path = WriteScratchFile("prefs.sqlite", data, size);
    Reading before[std::size(kKeys)];
    bool flushed = false;
    {
        engine::PreferenceStore store(path);
        for (size_t i = 0; i < std::size(kKeys); ++i) {
            before[i] = Read(store, kKeys[i]);
        }
        store.SetInt("fuzz-number", 12345);
        store.SetString("fuzz-text", "written");
        store.SetInt(kOverwrittenNumber, 6789);
        store.SetString(kOverwrittenText, "overwritten");
        flushed = store.Flush();
    }
    if (!flushed) {
        return 0;
    }
    engine::PreferenceStore again(path);
    FUZZ_CHECK(again.GetInt("fuzz-number") == 12345);
    FUZZ_CHECK(again.GetString("fuzz-text") == "written");
    FUZZ_CHECK(again.GetInt(kOverwrittenNumber) == 6789);
    FUZZ_CHECK(again.GetString(kOverwrittenText) == "overwritten");
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        if (kKeys[i] != kOverwrittenNumber && kKeys[i] != kOverwrittenText) {
            FUZZ_CHECK(Read(again, kKeys[i]) == before[i]);
        }
    }
    return 0;
}

} // namespace fuzz

// How long the game waits on a settings or progress save: one flush of 40 changed keys, synced to the
// disk before it returns (run it on a real disk: TANKBATTLE_DATA, or the temporary folder).
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

/// A folder of its own under TANKBATTLE_DATA (scripts/bench sets it) or the temporary folder.
std::string BenchFolder()
{
    const char* data = std::getenv("TANKBATTLE_DATA");
    std::string base = data != nullptr && *data != '\0' ? data : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/prefs-bench-XXXXXX";
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : base;
}

void BM_FlushOf40ChangedKeys(benchmark::State& state)
{
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    const std::string folder = BenchFolder();
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) {
        keys.push_back("Progress-" + std::to_string(i) + (i % 2 ? "-check" : ""));
    }
    bool flushed = true;
    {
        engine::PreferenceStore store(folder + "/prefs.sqlite");
        int generation = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++generation;
            for (size_t i = 0; i < keys.size(); ++i) {
                if (i % 4 == 3) {
                    store.SetString(keys[i], "value " + std::to_string(generation));
                } else {
                    store.SetInt(keys[i], generation);
                }
            }
            state.ResumeTiming();
            flushed = store.Flush() && flushed;
        }
    }
    if (!flushed) {
        state.SkipWithError("a flush failed");
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

} // namespace

BENCHMARK(BM_FlushOf40ChangedKeys)->Unit(benchmark::kMicrosecond);

GAME_BENCHMARK_MAIN()

// Opening and closing the mixer on SDL's dummy driver, as every headless run and every test backend
// does: closing waits for the driver's thread, which the player feels as a pause when the game ends.
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <SDL.h>

#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

void CloseOnTheDummyDriver(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    for (auto _ : state) {
        if (!Audio::Open() || Audio::output() != AudioOutput::Dummy) {
            state.SkipWithError("no dummy audio driver");
            return;
        }
        SDL_Delay(5); // the mixer thread runs, as in a game
        const auto start = std::chrono::steady_clock::now();
        Audio::Close();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(CloseOnTheDummyDriver)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

GAME_BENCHMARK_MAIN()

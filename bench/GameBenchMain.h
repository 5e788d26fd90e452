/*
 * Supplies a macro that expands to a benchmark executable's whole main function, which applies the
 * game's identity and then runs the registered benchmarks.
 */
#pragma once
// A benchmark program's entry: the game's identity told to the engine first, as every program of the
// game does, then Google Benchmark's own main.
#include <benchmark/benchmark.h>

#include "game/core/GameIdentity.h"

// Use it once per executable and at global scope, since it defines main. Initialize takes the
// flags it knows out of argc and argv; a leftover one, such as a mistyped flag, ends the program
// with 1 before a benchmark runs.
#define GAME_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        game::GameIdentity::Apply();                                                                         \
        benchmark::Initialize(&argc, argv);                                                                  \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {                                            \
            return 1;                                                                                        \
        }                                                                                                    \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }

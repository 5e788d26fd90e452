#pragma once
// The ways the tankbattle executable runs: the game in a window (or a browser page), a few frames headless
// for a picture, a battle played to its end by the computer, the tour of every screen, the art gallery,
// and playing or recording a replay. Each returns the program's exit code.
#include <string>

#include "game/app/LaunchOptions.h"

namespace game {

class RunModes {
public:
    /// The mode the options ask for.
    static int Run(const LaunchOptions& given);

#ifndef __EMSCRIPTEN__
    static int Window(const LaunchOptions& options);
#endif
    static int Headless(const LaunchOptions& options);
    /// Half an hour of frames: no battle of the campaign lasts so long.
    static constexpr long long kLongestBattle = 60LL * 60 * 30;
    /// Plays the battle of the options to its end without a window and prints its outcome on one line.
    /// Exit code 0 for a victory or a defeat, 1 for a battle undecided after `longestBattle` frames, 2 for
    /// one that could not start.
    static int Autoplay(const LaunchOptions& options, long long longestBattle = kLongestBattle);
    static int Tour(const std::string& folder);

private:
    /// The game as a player starts it: the title, which opens the main scene; or, with --land, straight
    /// into that battle, set up as the stage menu sets up a run.
    static void StartGame(const LaunchOptions& options);
#ifdef __EMSCRIPTEN__
    static int Browser(const LaunchOptions& options);
#endif
};

} // namespace game

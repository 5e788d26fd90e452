#pragma once
// Every sound of the game: its file name, what it is, and how it is made.
#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace soundgen {

struct SoundRecipe {
    std::string name;        ///< file name without ".wav"
    std::string description; ///< what it is and where the game plays it
    double limitSeconds;     ///< the longest it may be
    bool loop;               ///< played over and over: it has no fades, its end leads into its start
    std::function<Signal()> build;
};

class SoundLibrary {
public:
    /// The sounds in the order of tools/soundgen/SOUNDS.md.
    static const std::vector<SoundRecipe>& All();

    // Recipes
    /// The shot of bullet kind 1..10: a small pop for the weak kinds, a heavy boom for the strong ones.
    static Signal Shot(int kind);
    static Signal SmallExplosion();
    static Signal LargeExplosion();
    static Signal TankDestroyed();
    static Signal BaseDestroyed();
    static Signal HardBlockHit();
    static Signal PickUp();
    static Signal CountDownTick();
};

} // namespace soundgen

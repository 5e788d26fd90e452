#pragma once
// The battle scene itself, as a player plays it (its game pads, keys, heads-up display and pause menus), on
// an engine of its own, in a window or headless: a battle recorded by hand is played here, and played back
// here from its recording. The battle is set up from a recording's settings through the campaign, as the
// stage menu sets one up.
#include <cstdint>
#include <memory>

#include "game/battle/BattleRunner.h"
#include "game/progress/BattleSetup.h"

namespace engine {
class Backend;
class Engine;
} // namespace engine

namespace game {

class SceneBattle {
public:
    /// The campaign position of the settings' map, its difficulty, seed, lives and players.
    static BattleSetup SetupOf(const BattleRunSettings& settings);

    /// Brings its own engine (none may be running) and opens the battle scene on a screen of `width` x
    /// `height` (0: the design size): a window, or headless. Check ok().
    SceneBattle(const BattleRunSettings& settings, int width, int height, bool inWindow);
    ~SceneBattle();
    SceneBattle(const SceneBattle&) = delete;
    SceneBattle& operator=(const SceneBattle&) = delete;

    /// Whether the screen (window or headless surface) could be made.
    bool ok() const;
    int width() const;
    int height() const;

    /// The window's own loop, its keys and touches reaching the scene, until the battle is decided, the
    /// scene is left or the window is closed.
    void PlayUntilOver();
    /// One frame of `lengthUs`; in a window it is drawn, shown and lasts as long (no events are pumped).
    void Frame(int64_t lengthUs);

    /// The battle was built (the scene had its map), even if the scene has left it since.
    bool started() const;
    /// The battle is won or lost.
    bool decided() const;
    uint64_t Digest() const;
    BattleOutcome Outcome() const;

private:
    std::unique_ptr<engine::Engine> engineInstance;
    std::unique_ptr<engine::Backend> backend;
    bool inWindow = false;
    bool battleStarted = false;
};

} // namespace game

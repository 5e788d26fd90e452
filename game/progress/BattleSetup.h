#pragma once
// Everything a battle starts from: where in the campaign it is, how hard, the lives and tank levels the
// players bring, and the options of this run only (a seed, two players, the computer at the controls, a
// map of the player's own instead of the campaign's). Made by CampaignProgress from the campaign position
// and the stored progress; every way into a battle goes through one of these.
#include <cstdint>
#include <optional>

#include "game/core/MapData.h"

namespace game {

struct BattleSetup {
    // Where in the campaign
    int land = 0;
    int area = 0;
    int level = 0;
    /// 0 normal, 1 hard, 2 very hard, 3 crazy, 4 easy; a different one than the stored is stored.
    int difficulty = 0;

    // What the players bring
    int lives = 0;       ///< of the main tank
    int helperLives = 0; ///< of the second player's tank, or of the computer helper (0: none yet)
    int playerTankLevel = 0;
    int helperTankLevel = 0;

    // This run only, never stored
    bool twoPlayers = false;
    /// The computer drives the players' tanks; the pads stay on screen and do nothing.
    bool autoplay = false;
    /// Recorded or played back: nothing kept on this device (the controls card once seen) may change how
    /// the battle starts, or a replay would part from its recording.
    bool recorded = false;
    /// Nobody is at the keys (a run without a window, for a picture): nothing may wait for a press.
    bool unattended = false;
    /// The battle's random numbers start here; without one they go on from wherever they are.
    std::optional<uint64_t> seed;
    /// Played instead of the campaign's map of the position (which still names the battle).
    std::optional<MapData> map;
    /// The map is a board the player built: its end records nothing in the campaign, which finds its
    /// position, lives and tank levels as they were, and the game goes back to the construction scene.
    bool builtBoard = false;

    int campaignIndex() const { return land * 10 + area; }
};

} // namespace game

#pragma once
// What the command line asked this run of the game to do.
#include <cstdint>
#include <optional>
#include <string>

#include "game/battle/BattleRunner.h"
#include "game/core/MapData.h"

namespace game {

struct LaunchOptions {
    bool help = false;
    bool headless = false;
    int frames = 0;
    std::string screenshot;
    std::string gallery;
    std::string tour;
    // A battle opened at a campaign position
    std::optional<int> land;
    std::optional<int> area;
    std::optional<int> difficulty;
    std::optional<uint64_t> seed;
    bool autoplay = false;
    bool twoPlayers = false;
    bool ownData = false; ///< --data was given
    // A board of the player's own: a share code to play (read into `playBoard` before the run), a stored
    // map whose code to print
    std::string playCode;
    std::optional<MapData> playBoard;
    std::string mapCodeFile;
    /// A share code to open in the construction scene (the page's "#map=" link)
    std::string editCode;
    bool battle() const { return land.has_value() || area.has_value() || !playCode.empty(); }
    // A recorded battle
    std::string replay;
    std::string record;
    BattleRunSettings recording; ///< of --record: the map, with --difficulty and --seed
    bool mapGiven = false;       ///< --map was given
};

} // namespace game

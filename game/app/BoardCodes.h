#pragma once
// The command line's share codes: the code of a stored map file, and the board of a code to play.
#include <optional>
#include <string>

#include "game/core/MapData.h"

namespace game {

class BoardCodes {
public:
    /// Prints the code of the stored map at `path`: 0, or 1 when it cannot be read, 2 when it has no code.
    static int PrintCode(const std::string& path);
    /// The board of `code` when it is a sound code of a board that passes the checks before play;
    /// nothing after a message on stderr saying why.
    static std::optional<MapData> PlayableBoard(const std::string& code);
};

} // namespace game

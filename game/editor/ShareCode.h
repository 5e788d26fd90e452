#pragma once
// A built board as a short text a player can paste anywhere: URL-safe base-64 of one version byte, a
// CRC-32 of everything after it, and the board's cells deflated. Version 1 holds the board size, the six
// blocks and the three layers one byte a cell (a brick's kept quarters in the high half of its byte).
// Reading refuses, with a reason, anything that is not a whole, sound board of this or an older version.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/MapData.h"

namespace game {

class ShareCode {
public:
    static constexpr int kVersion = 1;
    /// Longer texts are refused before any decoding.
    static constexpr std::size_t kLongestCode = 4096;

    enum class Refusal { None, Empty, TooLong, NotACode, Damaged, NewerVersion, InvalidBoard };

    struct Reading {
        std::optional<MapData> map;
        Refusal refusal = Refusal::None;
        std::string detail; ///< for the log and the command line: what exactly was wrong
    };

    /// The code of `map`; nothing when the map holds a value a code cannot carry (a record that is not a
    /// board the game builds).
    static std::optional<std::string> Encode(const MapData& map) { return Encode(map, kVersion); }
    /// The same marked as `version`: what an older or a newer game would write in this layout.
    static std::optional<std::string> Encode(const MapData& map, int version);
    /// The board of `text` (spaces around it, or a whole "…#map=CODE" link, are fine).
    static Reading Decode(std::string_view text);

    /// The refusal in words for a player, language 0 English, 1 traditional, 2 simplified Chinese.
    static std::string Message(Refusal refusal, int language);
};

} // namespace game

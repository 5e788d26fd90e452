#pragma once
// The player's ten kept boards: "custom/Slot-N.json" (N = 1..10) in the data folder, each a stored map
// written whole through a temporary file and a rename. A slot that does not read back as a sound board is
// moved aside, named in the log, and shows as empty: it is never loaded half.
#include <optional>
#include <string>

#include "game/core/MapData.h"

namespace game {

class SaveSlots {
public:
    static constexpr int kCount = 10;

    /// "custom/Slot-3.json" for slot 3, inside the data folder.
    static std::string RelativePath(int slot);
    static std::string Path(int slot);

    static bool Save(int slot, const MapData& map);
    /// The board kept in `slot`; nothing when it is empty, or damaged (then moved aside).
    static std::optional<MapData> Load(int slot);
    static bool IsUsed(int slot);
};

} // namespace game

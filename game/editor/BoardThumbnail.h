#pragma once
// A small picture of a board for the slot picker: two pixels a cell, one per quarter, each in the colour
// of what shows there from above (cover over blocks over floor), the base gold and the spawns marked.
#include "engine/render/Texture2D.h"
#include "game/core/MapData.h"

namespace game {

class BoardThumbnail {
public:
    static engine::Texture2D Draw(const MapData& map);
    /// The colour of quarter (qx, qy) of the board.
    static engine::Color ColourAt(const MapData& map, int qx, int qy);
};

} // namespace game

#pragma once
// Draws the battlefield's cells (24 x 24 px at 2 px a map unit): bricks whole and by quarters, the hard
// blocks fresh and worn, the cover above the tanks, the seamless floors and the board frame.
#include "tools/artgen/Atlas.h"

namespace artgen {

class TerrainPainter {
public:
    static constexpr int cell = 24;
    static constexpr int half = cell / 2;

    static void Paint(Atlas& atlas);

    /// A whole brick cell of look 0 to 3.
    static Canvas Brick(int look);
    /// A look-0 brick with only the quarters of `mask` (1 bottom-left, 2 bottom-right, 4 top-left,
    /// 8 top-right); the other quarters transparent.
    static Canvas BrickQuarters(int mask);
    /// The board frame: an outer rim `border` pixels wide around a transparent inside.
    static Canvas BoardFrame(int width, int height, int border);

private:
    static Canvas HardBlock(int kind, bool worn);
    static Canvas Leaf(int look);
    static Canvas Cover(bool smoke);
    static Canvas Floor(int kind);
};

} // namespace artgen

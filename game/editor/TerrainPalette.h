#pragma once
// The terrains a player builds with: every kind the campaign's maps use, each written to its own layer of
// the stored map, and the eraser. The palette's order is the order the construction screen shows them.
#include <array>
#include <string_view>

#include "game/main_scene/MainText.h"

namespace game {

enum class Terrain { Brick, Metal, Sea, Ice, Snow, Sand, Road, Rock, Foliage, Fog, Lava, Gold, Empty };

/// How much of a cell one touch of the brush covers. Only bricks keep less than a whole cell: every other
/// terrain fills each cell the brush touches.
enum class BrushSize { Quarter, Half, Whole };

class TerrainPalette {
public:
    enum class Layer { Ground, Floor, Sky, All };

    struct Kind {
        Terrain terrain;
        Layer layer;
        int code;            ///< the code written into the layer (0 for the eraser)
        std::string_view picture; ///< the battlefield's picture that stands for it on the palette
        MainText name;
    };

    static constexpr int kCount = 13;
    static const std::array<Kind, kCount>& Kinds();
    static const Kind& Of(Terrain terrain);

    static constexpr std::array<BrushSize, 3> kBrushes{BrushSize::Quarter, BrushSize::Half, BrushSize::Whole};
    static MainText BrushName(BrushSize brush);
};

} // namespace game

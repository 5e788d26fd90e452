/*
 * Keeps the one table that ties a terrain to its map layer and code, its palette picture and its
 * name in three languages. Of finds a row by position, while BrushName answers from a switch and
 * needs no table.
 */
#include "game/editor/TerrainPalette.h"

#include "game/core/MapCore.h"

namespace game {

const std::array<TerrainPalette::Kind, TerrainPalette::kCount>& TerrainPalette::Kinds()
{
    // Rows stand in the order of the Terrain enumerators, because Of uses the enumerator's value
    // as index: Sea is 2 and finds the third row. A new terrain needs its row at the matching
    // place and kCount raised with it.
    static const std::array<Kind, kCount> kinds{{
        {Terrain::Brick, Layer::Ground, MapCore::ELEMENT_BRICK_0, "brick0-15", {"Brick", "磚牆", "砖墙"}},
        {Terrain::Metal, Layer::Ground, MapCore::ELEMENT_METAL, "metal-0", {"Metal", "鋼板", "钢板"}},
        {Terrain::Sea, Layer::Floor, MapCore::ELEMENT_GROUND_SEA, "sea", {"Sea", "海水", "海水"}},
        {Terrain::Ice, Layer::Ground, MapCore::ELEMENT_ICE, "ice-0", {"Ice", "冰塊", "冰块"}},
        {Terrain::Snow, Layer::Floor, MapCore::ELEMENT_GROUND_SNOW, "snow", {"Snow", "雪地", "雪地"}},
        {Terrain::Sand, Layer::Floor, MapCore::ELEMENT_GROUND_SAND_0, "sand0", {"Sand", "沙地", "沙地"}},
        {Terrain::Road, Layer::Floor, MapCore::ELEMENT_GROUND_ROAD, "road", {"Road", "道路", "道路"}},
        {Terrain::Rock, Layer::Ground, MapCore::ELEMENT_ROCK, "rock-0", {"Rock", "岩石", "岩石"}},
        {Terrain::Foliage, Layer::Sky, MapCore::ELEMENT_SKY_GRASS_0, "leaf0", {"Foliage", "樹叢", "树丛"}},
        {Terrain::Fog, Layer::Sky, MapCore::ELEMENT_SKY_FOG, "fog", {"Fog", "霧", "雾"}},
        {Terrain::Lava, Layer::Floor, MapCore::ELEMENT_GROUND_LAVA, "lava", {"Lava", "熔岩", "熔岩"}},
        {Terrain::Gold, Layer::Ground, MapCore::ELEMENT_GOLD, "gold-0", {"Gold", "黃金", "黄金"}},
        {Terrain::Empty, Layer::All, 0, "", {"Erase", "清除", "清除"}},
    }};
    return kinds;
}

// There is no range test: the value has to be an enumerator, from Brick at 0 to Empty at 12.
const TerrainPalette::Kind& TerrainPalette::Of(Terrain terrain) { return Kinds()[static_cast<std::size_t>(terrain)]; }

MainText TerrainPalette::BrushName(BrushSize brush)
{
    switch (brush) {
    case BrushSize::Quarter:
        return {"1/4", "1/4", "1/4"};
    case BrushSize::Half:
        return {"1/2", "1/2", "1/2"};
    case BrushSize::Whole:
        return {"1", "1", "1"};
    }
    // Reached by a value that is no enumerator, which then reads as a whole cell.
    return {"1", "1", "1"};
}

} // namespace game

#pragma once
// Draws the land map: twenty regions around the city positions that fit together into one map of the
// main scene's 568 x 320 area (at 2 px a unit), each sprite pivoted so that it lands in place when put at
// the origin, plus the city marker. The regions are light paper-and-pencil terrain, for run-time tints.
#include <array>

#include "tools/artgen/Atlas.h"

namespace artgen {

class LandPainter {
public:
    static constexpr int mapWidth = 1136;  // 568 units × 2 px
    static constexpr int mapHeight = 640;  // 320 units × 2 px
    static constexpr int regionCount = 20;
    static constexpr float pixelsPerUnit = 2;

    /// City positions by region, in world units from the centre of the map.
    static const std::array<std::array<int, 2>, regionCount>& CityPositions();

    /// Adds "land-0" to "land-19" and "city".
    static void Paint(Atlas& atlas);
    /// The region number of every map pixel (row by row from the top-left), −1 for the sea.
    static std::vector<int> RegionMap();
    /// The whole map with every region in place (for the preview).
    static Canvas Assembled(const Atlas& land);
};

} // namespace artgen

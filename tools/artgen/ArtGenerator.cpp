/*
 * Paints the game's pictures into three atlases and returns them unpacked. Each painter appends
 * its sprites to the atlas it is handed.
 */
#include "tools/artgen/ArtGenerator.h"

#include "tools/artgen/EffectPainter.h"
#include "tools/artgen/ItemPainter.h"
#include "tools/artgen/LandPainter.h"
#include "tools/artgen/TankPainter.h"
#include "tools/artgen/TerrainPainter.h"
#include "tools/artgen/UiPainter.h"

namespace artgen {

std::vector<Atlas> ArtGenerator::BuildAll(std::string_view gameName)
{
    std::vector<Atlas> atlases;
    // The order of the painter calls is the order of the sprites, and so of the lines in the
    // packer's index text.
    Atlas battle{"Battle", 2, {}};
    TankPainter::Paint(battle);
    EffectPainter::PaintBullets(battle);
    TerrainPainter::Paint(battle);
    ItemPainter::Paint(battle);
    EffectPainter::PaintEffects(battle);
    atlases.push_back(std::move(battle));

    Atlas land{"Land", LandPainter::pixelsPerUnit, {}};
    LandPainter::Paint(land);
    atlases.push_back(std::move(land));

    Atlas ui{"UI", 1, {}};
    UiPainter::Paint(ui, gameName);
    atlases.push_back(std::move(ui));
    return atlases;
}

} // namespace artgen

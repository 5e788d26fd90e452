#pragma once
// Draws the bullets (facing up, sized after their hit boxes) and the pictures of the battle's effects.
#include "tools/artgen/Atlas.h"

namespace artgen {

class EffectPainter {
public:
    /// Adds "bullet1" to "bullet10".
    static void PaintBullets(Atlas& atlas);
    /// Adds the particle and ring pictures of explosions, smoke, shield and level changes.
    static void PaintEffects(Atlas& atlas);
};

} // namespace artgen

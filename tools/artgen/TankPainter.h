#pragma once
// Draws the tank views, all facing up: the player's tanks in gold, the helper's in green, the enemies in
// steel and red, each enemy kind with its own silhouette and the upgrade level shown by pips.
#include "tools/artgen/Atlas.h"

namespace artgen {

class TankPainter {
public:
    static constexpr int size = 48; // a 2 x 2 cell block at 2 pixels per map unit

    /// Adds "Tank1" to "Tank6", "Tank11", "Tank15" to "Tank17", "Tank21" to "Tank24", "Tank31" to "Tank33".
    static void Paint(Atlas& atlas);

    /// How one tank view looks.
    struct Style {
        Ramp body;
        Ramp accent;
        int hullWidth = 22;   ///< between the tracks
        int hullLength = 34;
        int trackWidth = 8;
        int turretShape = 0;  ///< 0 round, 1 square, 2 hexagon, 3 wedge
        float turretRadius = 8;
        int barrels = 1;
        int barrelWidth = 4;
        int barrelLength = 8; ///< how far the gun reaches beyond the hull's front
        bool muzzleBrake = false;
        bool skirts = false;  ///< armour plates over the tracks
        bool wedgeFront = false;
        bool damaged = false; ///< scratches and a crack: armour knocked off
        bool stripes = false;
        int pips = 0;         ///< upgrade level marks on the hull's back
        bool star = false;    ///< a star on the turret (top level)
    };
    static Canvas Draw(const Style& style);
};

} // namespace artgen

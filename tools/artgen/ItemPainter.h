#pragma once
// Draws the power-up items (2 x 2 cells), the star base, and the item symbols that the menus reuse.
#include <string_view>

#include "tools/artgen/Atlas.h"

namespace artgen {

class ItemPainter {
public:
    static constexpr int size = 48;
    static constexpr int iconSize = 32;

    /// Adds the eight "...-item" pictures, "coin", "star" and "star-broken".
    static void Paint(Atlas& atlas);

    /// The bare 32 x 32 symbol of an item: "coin", "levelup", "shield", "repair", "radiation", "1up",
    /// "help", "timeStop". Unknown names give an empty canvas.
    static Canvas Icon(std::string_view kind);
    /// A five-pointed star filling a `size` square, lit from the top-left.
    static Canvas Star(int size, const Ramp& ramp);
};

} // namespace artgen

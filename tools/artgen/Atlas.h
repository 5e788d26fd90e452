#pragma once
// The pictures of one atlas before packing: each with its name, pivot and a note for the catalogue.
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

struct ArtSprite {
    std::string name;
    Canvas image;
    float pivotX = 0.5f; ///< fraction of the width from the left edge
    float pivotY = 0.5f; ///< fraction of the height from the bottom edge
    std::string note;    ///< what the sprite is for (the catalogue lists it)
};

/// A named set of sprites sharing one texture and one pixels-per-unit scale.
struct Atlas {
    std::string name;
    float pixelsPerUnit = 1;
    std::vector<ArtSprite> sprites;

    /// Adds a sprite with a centred pivot; returns it for further settings.
    ArtSprite& Add(std::string spriteName, Canvas image, std::string note = {})
    {
        sprites.push_back({std::move(spriteName), std::move(image), 0.5f, 0.5f, std::move(note)});
        return sprites.back();
    }
};

} // namespace artgen

#pragma once
// Packs an atlas's sprites into one sheet (shelves, tallest first, padding between, each sprite's edge
// repeated one pixel into it) and writes the sheet and its name index.
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"

namespace artgen {

struct Placement {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
};

struct PackedAtlas {
    Canvas sheet;
    std::vector<Placement> placements; ///< in the atlas's own sprite order
    float pixelsPerUnit = 1;
};

class AtlasPacker {
public:
    static constexpr int padding = 2;
    static constexpr int maxSize = 4096;

    /// Packs every sprite; false (with a message on stderr) when they do not fit in maxSize × maxSize.
    static bool Pack(const Atlas& atlas, PackedAtlas& out);
    /// The index text: a comment header, then one line a sprite.
    static std::string IndexText(const Atlas& atlas, const PackedAtlas& packed);
    /// Writes "<dir>/<name>.png" and "<dir>/<name>.atlas"; false (with a message) on failure.
    static bool Write(const Atlas& atlas, const PackedAtlas& packed, const std::string& dir);

private:
    static bool TryPack(const Atlas& atlas, int sheetWidth, PackedAtlas& out);
};

} // namespace artgen

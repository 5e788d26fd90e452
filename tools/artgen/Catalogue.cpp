/*
 * Builds the catalogue as one Markdown string: a fixed introduction, then for each atlas a heading
 * and a table with one row a sprite, in the order given.
 */
#include "tools/artgen/Catalogue.h"

namespace artgen {

std::string Catalogue::Markdown(const std::vector<Atlas>& atlases)
{
    // The scales and cell size in this text are typed in, not read from the atlases, so they must
    // be changed along with them.
    std::string md =
        "# Sprite catalogue\n\n"
        "Written by `artgen --catalogue`; regenerate it when the painters change. Every picture is drawn by\n"
        "`tools/artgen` at build time into `<assets>/Art/<Atlas>.png` with its index `<Atlas>.atlas`.\n"
        "Sizes are in pixels. Battle and Land use 2 pixels per unit (a battlefield cell of 12 map units is\n"
        "24 px); UI uses 1 pixel per design pixel of the 1136 x 640 UI. Pivots are centred unless noted.\n\n"
        "9-slice sprites name their border: the edge of that many pixels keeps its size, the middle stretches.\n"
        "Buttons come as a normal and a `-pressed` picture; the disabled look is the toolkit's tint (or\n"
        "`button-disabled` for wide buttons). Light falls from the top-left everywhere.\n";
    for (const Atlas& atlas : atlases) {
        md += "\n## " + atlas.name + " (" + std::to_string(static_cast<int>(atlas.pixelsPerUnit)) +
              " px a unit)\n\n| name | size | use |\n|---|---|---|\n";
        // Names and notes go in as they are, so a | or a line break in a note would split the
        // table row.
        for (const ArtSprite& s : atlas.sprites)
            md += "| `" + s.name + "` | " + std::to_string(s.image.width()) + " x " +
                  std::to_string(s.image.height()) + " | " + s.note + " |\n";
    }
    return md;
}

} // namespace artgen
